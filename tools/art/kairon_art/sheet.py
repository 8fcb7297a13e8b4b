"""Sprite sheets as Aseprite exports them ("frames" as an array, "meta.frameTags"), written as
an indexed-colour PNG whose palette holds exactly the colours the frames use."""

import io
import json
import math
import os
import zlib

from .kit import Canvas


APP = "tools/art (Kairon)"


class Sheet:
    def __init__(self, name, fw, fh):
        self.name = name
        self.fw, self.fh = fw, fh
        self.frames = []  # (Canvas, tag, index in tag, duration ms)
        self.tags = []  # (name, from, to)

    def tag(self, name, canvases, durations_ms):
        if isinstance(durations_ms, int):
            durations_ms = [durations_ms] * len(canvases)
        assert len(durations_ms) == len(canvases), name
        start = len(self.frames)
        for i, (cv, d) in enumerate(zip(canvases, durations_ms)):
            assert (cv.w, cv.h) == (self.fw, self.fh), (self.name, name, cv.w, cv.h)
            assert d > 0
            self.frames.append((cv, name, i, d))
        self.tags.append((name, start, len(self.frames) - 1))

    def layout(self):
        n = len(self.frames)
        cols = max(1, min(n, 1024 // self.fw, int(math.ceil(math.sqrt(n * self.fh / self.fw)))))
        rows = int(math.ceil(n / cols))
        return cols, rows

    def write(self, outdir):
        cols, rows = self.layout()
        W, H = cols * self.fw, rows * self.fh
        big = Canvas(W, H)
        entries = []
        for k, (cv, tag, i, d) in enumerate(self.frames):
            x, y = (k % cols) * self.fw, (k // cols) * self.fh
            big.paste(cv, x, y)
            entries.append(
                {
                    "filename": "%s %d" % (tag, i),
                    "frame": {"x": x, "y": y, "w": self.fw, "h": self.fh},
                    "duration": d,
                }
            )
        limit_colours(big)
        png = indexed_png(big)
        with open(os.path.join(outdir, self.name + ".png"), "wb") as f:
            f.write(png)
        meta = {
            "frames": entries,
            "meta": {
                "app": APP,
                "version": "1",
                "image": self.name + ".png",
                "format": "I8",
                "size": {"w": W, "h": H},
                "scale": "1",
                "frameTags": [
                    {"name": n, "from": a, "to": b, "direction": "forward"} for (n, a, b) in self.tags
                ],
            },
        }
        with open(os.path.join(outdir, self.name + ".json"), "w") as f:
            f.write(compact_json(meta))
        return len(png)


def compact_json(meta):
    """The exporter's layout, one frame and one tag a line: small, and still diffable."""
    dump = lambda v: json.dumps(v, separators=(", ", ": "))
    m = meta["meta"]
    lines = ['{"frames": [']
    lines.append(",\n".join("  " + dump(f) for f in meta["frames"]))
    lines.append("],")
    head = {k: v for k, v in m.items() if k != "frameTags"}
    lines.append(' "meta": ' + dump(head)[:-1] + ', "frameTags": [')
    lines.append(",\n".join("  " + dump(t) for t in m["frameTags"]))
    lines.append("]}}")
    return "\n".join(lines) + "\n"


def _chunk(kind, data):
    body = kind + data
    return len(data).to_bytes(4, "big") + body + (zlib.crc32(body) & 0xFFFFFFFF).to_bytes(4, "big")


def limit_colours(cv, most=255):
    """Translucent blends can make more colours than a palette holds: round the channels more
    coarsely until they fit (solid colours of the art are already few)."""
    for step in (1, 4, 8, 12, 16, 24, 32):
        def q(c):
            if c is None or c[3] == 0:
                return None
            if step == 1:
                return c
            return tuple(min(255, int(round(v / step) * step)) for v in c[:3]) + (
                c[3] if c[3] == 255 else min(254, int(round(c[3] / step) * step)),)
        cols = [q(c) for c in cv.c]
        if len(set(cols) - {None}) <= most:
            cv.c = cols
            return step
    raise ValueError("too many colours")


def indexed_png(cv):
    """An 8-bit palette PNG (PLTE + tRNS) written by hand, so the bytes depend on nothing but
    the pixels: index 0 is transparent, the others in order of first appearance."""
    palette = [(0, 0, 0, 0)]
    index = {None: 0}
    rows = bytearray()
    for y in range(cv.h):
        rows.append(0)  # no filter: palette indices compress best as they are
        for x in range(cv.w):
            col = cv.c[y * cv.w + x]
            if col is not None and col[3] == 0:
                col = None
            k = index.get(col)
            if k is None:
                k = len(palette)
                assert k < 256, "more than 255 colours in one sheet"
                palette.append(col)
                index[col] = k
            rows.append(k)
    ihdr = cv.w.to_bytes(4, "big") + cv.h.to_bytes(4, "big") + bytes([8, 3, 0, 0, 0])
    plte = b"".join(bytes(c[:3]) for c in palette)
    alphas = [c[3] for c in palette]
    while alphas and alphas[-1] == 255:
        alphas.pop()
    out = io.BytesIO()
    out.write(b"\x89PNG\r\n\x1a\n")
    out.write(_chunk(b"IHDR", ihdr))
    out.write(_chunk(b"PLTE", plte))
    if alphas:
        out.write(_chunk(b"tRNS", bytes(alphas)))
    out.write(_chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
    out.write(_chunk(b"IEND", b""))
    return out.getvalue()
