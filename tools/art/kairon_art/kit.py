"""The drawing kit every sheet is made with: colours and shading ramps, a small RGBA canvas
that remembers which body part owns each pixel, shaded primitives, outlines and dithering.

Coordinates are pixels with y pointing down; a pixel's centre is at (x + 0.5, y + 0.5).
Nothing here is random: the same calls give the same pixels."""

import colorsys
import math

# Light comes from the upper front (characters are drawn facing +x).
LIGHT = (0.55, -0.83)

BAYER4 = (
    (0, 8, 2, 10),
    (12, 4, 14, 6),
    (3, 11, 1, 9),
    (15, 7, 13, 5),
)


def hexc(s, alpha=255):
    """'#rrggbb' or '#rrggbbaa' to an RGBA tuple."""
    s = s.lstrip("#")
    r, g, b = int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16)
    a = int(s[6:8], 16) if len(s) == 8 else alpha
    return (r, g, b, a)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


def shift(c, dl=0.0, ds=0.0, dh=0.0):
    """Lightness, saturation and hue (turns) moved by the given amounts."""
    h, l, s = colorsys.rgb_to_hls(c[0] / 255, c[1] / 255, c[2] / 255)
    h = (h + dh) % 1.0
    l = min(1.0, max(0.0, l + dl))
    s = min(1.0, max(0.0, s + ds))
    r, g, b = colorsys.hls_to_rgb(h, l, s)
    return (int(round(r * 255)), int(round(g * 255)), int(round(b * 255)), c[3])


class Ramp:
    """Four tones of one material: deep (separations, outlines), dark, mid, light.
    Shadows lean to cooler hues and lights to warmer ones, as painters do."""

    def __init__(self, base, deep=None, dark=None, light=None):
        mid = hexc(base) if isinstance(base, str) else base
        self.mid = mid
        self.dark = hexc(dark) if isinstance(dark, str) else (dark or shift(mid, -0.16, 0.02, -0.02))
        self.deep = hexc(deep) if isinstance(deep, str) else (deep or shift(mid, -0.32, 0.0, -0.04))
        self.light = hexc(light) if isinstance(light, str) else (light or shift(mid, 0.14, -0.02, 0.02))

    def tone(self, k):
        return (self.deep, self.dark, self.mid, self.light)[k]

    def darker(self):
        """The same material in the shade (a far limb)."""
        return Ramp(self.dark, deep=shift(self.deep, -0.06), dark=self.deep, light=self.mid)


def shade_index(nx, ny, light=LIGHT, hi=0.38, lo=-0.3):
    d = nx * light[0] + ny * light[1]
    if d > hi:
        return 3
    if d < lo:
        return 1
    return 2


class Canvas:
    """An RGBA image as a flat list, plus the id of the part that painted each pixel, so
    later passes can draw separation lines where a part overlaps another."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.c = [None] * (w * h)
        self.part = [0] * (w * h)
        self.part_ramps = {0: None}
        self.cur = 0
        self.light = LIGHT

    # --- parts -------------------------------------------------------------------------
    def begin(self, ramp=None):
        """Starts a new part; its pixels get separated (darkened by `ramp`'s deep tone) where
        a part drawn later sits next to them."""
        pid = len(self.part_ramps)
        self.part_ramps[pid] = ramp
        self.cur = pid
        return pid

    def no_part(self):
        self.cur = 0

    # --- pixels ------------------------------------------------------------------------
    def put(self, x, y, col):
        if col is None or not (0 <= x < self.w and 0 <= y < self.h):
            return
        i = y * self.w + x
        if col[3] < 255 and self.c[i] is not None and self.c[i][3] == 255:
            a = col[3] / 255
            old = self.c[i]
            col = (
                int(round(old[0] + (col[0] - old[0]) * a)),
                int(round(old[1] + (col[1] - old[1]) * a)),
                int(round(old[2] + (col[2] - old[2]) * a)),
                255,
            )
        self.c[i] = col
        self.part[i] = self.cur

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.c[y * self.w + x]
        return None

    def erase(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.c[y * self.w + x] = None
            self.part[y * self.w + x] = 0

    # --- shaded primitives ---------------------------------------------------------------
    def capsule(self, p0, p1, r0, r1, ramp, flat=None):
        """A limb: a segment swept by a radius going from r0 to r1, shaded as a cylinder."""
        x0, y0 = p0
        x1, y1 = p1
        rm = max(r0, r1)
        bx0, bx1 = int(math.floor(min(x0, x1) - rm - 1)), int(math.ceil(max(x0, x1) + rm + 1))
        by0, by1 = int(math.floor(min(y0, y1) - rm - 1)), int(math.ceil(max(y0, y1) + rm + 1))
        dx, dy = x1 - x0, y1 - y0
        ll = dx * dx + dy * dy
        for y in range(max(0, by0), min(self.h, by1 + 1)):
            for x in range(max(0, bx0), min(self.w, bx1 + 1)):
                px, py = x + 0.5, y + 0.5
                t = 0.0 if ll == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / ll))
                cx, cy = x0 + dx * t, y0 + dy * t
                r = r0 + (r1 - r0) * t
                ex, ey = px - cx, py - cy
                d = math.hypot(ex, ey)
                if d <= r:
                    if flat is not None:
                        self.put(x, y, ramp.tone(flat))
                    else:
                        k = shade_index(ex / max(r, 0.5), ey / max(r, 0.5), self.light)
                        if r < 1.3 and k == 3:
                            k = 2
                        self.put(x, y, ramp.tone(k))

    def ellipse(self, c, rx, ry, ramp, rot=0.0, flat=None, hi=0.38, lo=-0.3):
        cx, cy = c
        ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        rm = max(rx, ry)
        for y in range(max(0, int(cy - rm - 1)), min(self.h, int(cy + rm + 2))):
            for x in range(max(0, int(cx - rm - 1)), min(self.w, int(cx + rm + 2))):
                ex, ey = x + 0.5 - cx, y + 0.5 - cy
                u = (ex * ca + ey * sa) / rx
                v = (-ex * sa + ey * ca) / ry
                if u * u + v * v <= 1.0:
                    if flat is not None:
                        self.put(x, y, ramp.tone(flat) if isinstance(ramp, Ramp) else ramp)
                    else:
                        nx, ny = u * ca - v * sa, u * sa + v * ca
                        self.put(x, y, ramp.tone(shade_index(nx, ny, self.light, hi, lo)))

    def disc(self, c, r, col):
        """A flat disc of one colour."""
        cx, cy = c
        for y in range(max(0, int(cy - r - 1)), min(self.h, int(cy + r + 2))):
            for x in range(max(0, int(cx - r - 1)), min(self.w, int(cx + r + 2))):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, col)

    def poly(self, pts, ramp, flat=None, shade_axis=None):
        """A filled polygon, shaded along the light (or `shade_axis`) across its extent."""
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        ax = shade_axis or self.light
        projs = [p[0] * ax[0] + p[1] * ax[1] for p in pts]
        pmin, pmax = min(projs), max(projs)
        span = max(pmax - pmin, 1e-6)
        n = len(pts)
        for y in range(max(0, int(min(ys)) - 1), min(self.h, int(max(ys)) + 2)):
            py = y + 0.5
            for x in range(max(0, int(min(xs)) - 1), min(self.w, int(max(xs)) + 2)):
                px = x + 0.5
                inside = False
                j = n - 1
                for i in range(n):
                    xi, yi = pts[i]
                    xj, yj = pts[j]
                    if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                        inside = not inside
                    j = i
                if inside:
                    if flat is not None:
                        self.put(x, y, ramp.tone(flat) if isinstance(ramp, Ramp) else ramp)
                    else:
                        f = (px * ax[0] + py * ax[1] - pmin) / span
                        k = 3 if f > 0.72 else (1 if f < 0.3 else 2)
                        self.put(x, y, ramp.tone(k))

    def line(self, p0, p1, col, width=1):
        x0, y0 = int(round(p0[0])), int(round(p0[1]))
        x1, y1 = int(round(p1[0])), int(round(p1[1]))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, col)
            if width > 1:
                self.put(x0 + 1, y0, col)
                self.put(x0, y0 + 1, col)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def glow(self, c, r, col, steps=3):
        """Soft light drawn as a few translucent rings (kept to a handful of alpha levels)."""
        for k in range(steps, 0, -1):
            a = int(col[3] * (steps - k + 1) / (steps + 1))
            self.disc(c, r * k / steps, with_alpha(col, a))

    # --- passes ------------------------------------------------------------------------
    def separate(self):
        """Darkens a part's pixels where a part drawn later touches them: limbs in front read
        apart from the body behind."""
        out = list(self.c)
        w, h = self.w, self.h
        for y in range(h):
            for x in range(w):
                i = y * w + x
                p = self.part[i]
                rp = self.part_ramps.get(p)
                if rp is None or self.c[i] is None:
                    continue
                for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                    if 0 <= nx < w and 0 <= ny < h:
                        q = self.part[ny * w + nx]
                        if q > p and self.part_ramps.get(q) is not None and self.c[ny * w + nx] is not None:
                            out[i] = rp.deep
                            break
        self.c = out

    def outline(self, col, diagonal=False):
        """Grows the silhouette by one pixel of `col` (darker than every fill)."""
        out = list(self.c)
        w, h = self.w, self.h
        nb = ((1, 0), (-1, 0), (0, 1), (0, -1))
        if diagonal:
            nb += ((1, 1), (-1, 1), (1, -1), (-1, -1))
        for y in range(h):
            for x in range(w):
                i = y * w + x
                if self.c[i] is not None and self.c[i][3] == 255:
                    continue
                for ox, oy in nb:
                    nx, ny = x + ox, y + oy
                    if 0 <= nx < w and 0 <= ny < h:
                        q = self.c[ny * w + nx]
                        if q is not None and q[3] == 255:
                            out[i] = col
                            break
        self.c = out

    def flip(self):
        """Mirrored on x (for sheets of characters that face -x in their own frame)."""
        w = self.w
        for y in range(self.h):
            row = self.c[y * w:(y + 1) * w]
            self.c[y * w:(y + 1) * w] = row[::-1]
            prow = self.part[y * w:(y + 1) * w]
            self.part[y * w:(y + 1) * w] = prow[::-1]

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                col = other.c[y * other.w + x]
                if col is not None:
                    self.put(x + ox, y + oy, col)

    def map(self, fn):
        """Replaces every painted colour by fn(colour, x, y) (None erases)."""
        w = self.w
        for i, col in enumerate(self.c):
            if col is not None:
                self.c[i] = fn(col, i % w, i // w)

    def image(self):
        from PIL import Image

        img = Image.new("RGBA", (self.w, self.h), (0, 0, 0, 0))
        img.putdata([c if c is not None else (0, 0, 0, 0) for c in self.c])
        return img


def dither(x, y, f):
    """True where an ordered dither of level f (0..1) sets the pixel."""
    return BAYER4[y & 3][x & 3] < f * 16


def lerp(a, b, t):
    return a + (b - a) * t


def ease(t):
    return t * t * (3 - 2 * t)


def durations(length_s, n):
    """Frame durations in ms that add up to the state's length exactly, so a one-shot state
    reaches its last frame before it ends."""
    total = int(round(length_s * 1000))
    base = total // n
    out = [base] * n
    for i in range(total - base * n):
        out[i] += 1
    return out
