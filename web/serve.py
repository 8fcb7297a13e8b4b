#!/usr/bin/env python3
"""Serves the page folder on 127.0.0.1, as `make serve-web` does: every file under the folder
and nothing else (no listing, no path or link that leads out of it), and for a file that
web/make-page compressed, its .br or .gz copy with that Content-Encoding when the browser
accepts it (Vary: Accept-Encoding), so a first visit downloads the compressed bytes.

usage: web/serve.py PAGE_DIR [PORT]
"""
import http.server
import os
import sys

# Best first: what a browser accepts of these is sent.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    out = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for p in params.split(";"):
            key, _, value = p.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            out.add(name.strip().lower())
    return out


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
    }

    def inside(self, path):
        root = os.path.realpath(self.directory)
        real = os.path.realpath(path)
        return real == root or real.startswith(root + os.sep)

    def list_directory(self, path):
        self.send_error(404, "No listing")
        return None

    def send_head(self):
        path = self.translate_path(self.path)
        if not self.inside(path):
            self.send_error(404, "Not found")
            return None
        if os.path.isdir(path):
            return super().send_head()  # its index.html, or a redirect to the folder's slash
        if not os.path.isfile(path) or path.endswith((".br", ".gz")):
            self.send_error(404, "Not found")
            return None
        take = accepted(self.headers.get("Accept-Encoding"))
        # A cache must know the answer depends on the header, whichever copy is sent.
        self.vary = any(os.path.isfile(path + suffix) for _, suffix in ENCODINGS)
        for coding, suffix in ENCODINGS:
            copy = path + suffix
            if coding in take and os.path.isfile(copy) and self.inside(copy):
                f = open(copy, "rb")
                try:
                    stat = os.fstat(f.fileno())
                    self.send_response(200)
                    self.send_header("Content-Type", self.guess_type(path))
                    self.send_header("Content-Encoding", coding)
                    self.send_header("Content-Length", str(stat.st_size))
                    self.send_header("Last-Modified", self.date_time_string(int(stat.st_mtime)))
                    self.end_headers()
                    return f
                except BaseException:
                    f.close()
                    raise
        return super().send_head()

    vary = False

    def end_headers(self):
        if self.vary:
            self.send_header("Vary", "Accept-Encoding")
        super().end_headers()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    folder = os.path.abspath(sys.argv[1])
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080

    def handler(*args, **kwargs):
        return PageHandler(*args, directory=folder, **kwargs)

    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"Kairon in the browser: http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
