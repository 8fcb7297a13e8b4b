#!/usr/bin/env python3
"""Draws the page's icons: an energy ball over a night sky, with the fighter's strike crossing
it. Plain PNG through zlib; no imaging library. usage: web/icons.py OUTDIR"""
import math
import struct
import sys
import zlib


def png(path, size, pixels):
    # Each row filtered by the pixel to its left ("Sub"): smooth gradients become small numbers
    # that compress to a fraction of the plain rows.
    stride = size * 3
    rows = []
    for y in range(size):
        row = pixels[y * stride:(y + 1) * stride]
        rows.append(b"\1" + bytes((row[i] - (row[i - 3] if i >= 3 else 0)) & 255 for i in range(stride)))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def icon(size, safe):
    """safe: the share of the square the picture keeps to (a maskable icon is cropped)."""
    out = bytearray(size * size * 3)
    sky_top, sky_low = (11, 21, 48), (34, 58, 120)
    glow, core = (63, 182, 255), (235, 250, 255)
    blade = (255, 196, 64)
    r_ball = 0.26 * safe
    for y in range(size):
        v = (y + 0.5) / size
        for x in range(size):
            u = (x + 0.5) / size
            c = mix(sky_top, sky_low, v)
            dx, dy = u - 0.5, v - 0.5
            d = math.hypot(dx, dy)
            # The glow fades out from the ball's edge; the core is nearly white.
            if d < r_ball * 2.2:
                c = mix(c, glow, (1 - d / (r_ball * 2.2)) ** 1.6)
            if d < r_ball:
                c = mix(glow, core, 1 - (d / r_ball) ** 2)
            # The strike: a thin bright band from lower left to upper right.
            band = abs((dx + dy * 0.9) / math.hypot(1, 0.9))
            along = (dx - dy) / math.sqrt(2)
            if abs(along) < 0.36 * safe and band < 0.028 * safe:
                c = mix(c, blade, 1 - band / (0.028 * safe))
            i = (y * size + x) * 3
            out[i:i + 3] = bytes(int(round(ch)) for ch in c)
    return out


def main():
    outdir = sys.argv[1]
    # The picture keeps within the middle 80%, so the large icon serves as a maskable one too.
    for name, size, safe in (("icon-192.png", 192, 1.0), ("icon-512.png", 512, 1.0)):
        png(f"{outdir}/{name}", size, icon(size, safe))


if __name__ == "__main__":
    main()
