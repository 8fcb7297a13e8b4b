"""Parallax backdrops, far to near, for the story campaign, the duels, the title and the
closing scene. Each layer is one frame that repeats horizontally, so every shape in it is
periodic over the layer's width. They are drawn at 12 px a unit, half the density of the
sprites, as distant things are."""

import math

from .kit import Canvas, hexc, mix, dither, with_alpha, shift
from .sheet import Sheet

W = 320


def ridge(x, base, waves):
    """A skyline height at x: a sum of sines whose periods divide the layer's width."""
    return base + sum(a * math.sin(2 * math.pi * k * x / W + ph) for (k, a, ph) in waves)


def sky(h, stops):
    """A vertical gradient through colour stops [(y fraction, colour)], banded and dithered as
    pixel art skies are (bands of 8 levels between stops)."""
    cv = Canvas(W, h)
    for y in range(h):
        f = y / (h - 1)
        for i in range(len(stops) - 1):
            if stops[i][0] <= f <= stops[i + 1][0]:
                a, b = stops[i], stops[i + 1]
                break
        t = (f - a[0]) / max(b[0] - a[0], 1e-6)
        lv = t * 6
        lo = int(lv)
        for x in range(W):
            k = lo + (1 if dither(x, y, lv - lo) else 0)
            cv.put(x, y, mix(a[1], b[1], min(k, 6) / 6))
    return cv


def disc(cv, c, r, col):
    cv.disc(c, r, col)


def cloud(cv, cx, cy, s, col, shade):
    for dx, dy, r in ((0, 0, 6), (7, 1, 5), (-7, 2, 4.5), (13, 3, 3.5), (-12, 3, 3)):
        for ox in (-W, 0, W):
            cv.disc((cx + dx * s + ox, cy + dy * s), r * s, col)
    for ox in (-W, 0, W):
        for x in range(int(cx - 15 * s), int(cx + 17 * s)):
            for y in range(int(cy + 3 * s), int(cy + 7 * s)):
                if cv.get(x % W, y) == col:
                    cv.put(x % W, y, shade)


def fill_below(cv, top_fn, colour_fn):
    for x in range(W):
        t = int(round(top_fn(x)))
        for y in range(max(0, t), cv.h):
            c = colour_fn(x, y, y - t)
            if c is not None:
                cv.put(x, y, c)


def mountains(h, base, waves, body, light, dark, snow=None, snow_depth=0):
    cv = Canvas(W, h)

    def top(x):
        return ridge(x, base, waves)

    def col(x, y, d):
        # lit on the slopes facing the light (the skyline falling to the right), shaded on the others
        slope = top(x + 1) - top(x - 1)
        if snow is not None and d < snow_depth - (x * 7 % 5) * 0.6 and top(x) < base - 4:
            return snow
        if d < 2:
            return light if slope > 0 else body
        if slope > 0.6 and d < 10:
            return light if dither(x, y, 0.5) else body
        if slope < -0.6 and d < 14:
            return dark
        return body

    fill_below(cv, top, col)
    return cv


def pines(h, base, col, dark, count, size, seed=0, jitter=6):
    """A treeline of pines over a hill; spacing divides the width so the line wraps."""
    cv = Canvas(W, h)
    step = W / count
    for i in range(count):
        x0 = i * step + ((i * 37 + seed) % 7 - 3) * jitter / 6
        hh = size * (0.75 + 0.25 * ((i * 53 + seed) % 5) / 4)
        ground = base + 2 * math.sin(2 * math.pi * 2 * x0 / W + seed)
        for y in range(int(ground - hh), int(ground) + 1):
            t = (y - (ground - hh)) / hh
            half = 1 + t * hh * 0.34 * (0.8 + 0.2 * math.sin(t * 18))
            for x in range(int(x0 - half), int(x0 + half) + 1):
                c = dark if x > x0 + half * 0.25 else col
                cv.put(x % W, y, c)
    fill_below(cv, lambda x: base + 2 * math.sin(2 * math.pi * 2 * x / W + seed) + 1, lambda x, y, d: col if d < 2 else dark)
    return cv


def stars(cv, n, col, ymax, seed=1):
    for i in range(n):
        x = (i * 97 + seed * 31) % W
        y = (i * 61 + seed * 17) % ymax
        cv.put(x, y, col if i % 3 else with_alpha(col, 150))
        if i % 11 == 0:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                cv.put((x + dx) % W, y + dy, with_alpha(col, 110))


def land(cv, rows, col):
    """The bottom rows of a far layer: dark land, so the sky's last row, stretched below the
    picture when the camera looks low, reads as ground rather than sky."""
    h = cv.h
    for y in range(h - rows, h):
        for x in range(W):
            edge = h - rows + 2 * math.sin(2 * math.pi * 3 * x / W) + 1
            if y >= edge:
                cv.put(x, y, col)


def layer(name, cv):
    sh = Sheet(name, cv.w, cv.h)
    sh.tag("default", [cv], 1000)
    return sh


# --- the sets -----------------------------------------------------------------------------------

def story():
    far = sky(192, [(0.0, hexc("#3a6ad0")), (0.55, hexc("#86b8f0")), (0.8, hexc("#d8e8f0")), (1.0, hexc("#f0e0c0"))])
    far.disc((250, 70), 13, hexc("#fff8d8"))
    far.disc((250, 70), 10, hexc("#ffffff"))
    for cx, cy, s in ((40, 40, 1.3), (150, 62, 1.0), (220, 28, 0.8), (300, 96, 0.9)):
        cloud(far, cx, cy, s, hexc("#ffffff"), hexc("#d0e0f4"))
    # hazy far hills at the bottom of the sky
    hz = mountains(192, 168, [(2, 6, 0.3), (5, 3, 1.1), (9, 1.5, 2.0)], hexc("#a8c4e0"), hexc("#c0d8ec"), hexc("#98b4d4"))
    far.paste(hz, 0, 0)
    land(far, 28, hexc("#1a3a28"))
    yield layer("bg_story_far", far)
    mid = mountains(120, 54, [(1, 14, 0.0), (3, 10, 1.3), (7, 5, 0.4), (13, 2, 2.2)], hexc("#5a78a8"), hexc("#7a9ac4"),
                    hexc("#4a6490"), snow=hexc("#e8f0f8"), snow_depth=7)
    yield layer("bg_story_mid", mid)
    near = pines(84, 60, hexc("#2a5a3a"), hexc("#1a3a28"), 26, 34, seed=3)
    yield layer("bg_story_near", near)


def super_():
    far = sky(192, [(0.0, hexc("#140818")), (0.45, hexc("#3a1430")), (0.8, hexc("#8a2a30")), (1.0, hexc("#e06a30"))])
    stars(far, 70, hexc("#ffe8d0"), 90, 2)
    far.disc((90, 60), 11, hexc("#f8d8b8"))
    far.disc((94, 63), 2, hexc("#e0b898"))
    far.disc((86, 56), 2.5, hexc("#e8c4a4"))
    land(far, 34, hexc("#1a0c14"))
    yield layer("bg_super_far", far)
    # the ruined arena wall: arches on piers, broken at the top
    mid = Canvas(W, 120)
    stone, lit, dark = hexc("#3a2034"), hexc("#5a3048"), hexc("#24121e")
    for x in range(W):
        broken = 18 + 10 * max(0, math.sin(2 * math.pi * 3 * x / W)) + 4 * math.sin(2 * math.pi * 11 * x / W)
        for y in range(int(broken), 120):
            ax = x % 40
            # arches 24 px wide between 16 px piers, their crowns at y 60
            in_arch = 8 <= ax < 32 and (y > 60 or math.hypot(ax - 20, y - 60) < 12)
            if in_arch and y < 112:
                continue
            c = stone
            if ax in (6, 7) or y == int(broken):
                c = lit
            elif ax in (33, 34):
                c = dark
            if y % 12 == 0 and not in_arch:
                c = dark
            mid.put(x, y, c)
    yield layer("bg_super_mid", mid)
    near = Canvas(W, 84)
    # rubble and torches on poles along the arena's edge
    for x in range(W):
        top = 64 + 5 * math.sin(2 * math.pi * 4 * x / W) + 3 * math.sin(2 * math.pi * 13 * x / W + 1)
        for y in range(int(top), 84):
            near.put(x, y, hexc("#1a0c14") if y > top + 2 else hexc("#3a1e2a"))
    for i in range(4):
        x = 40 + i * 80
        for y in range(30, 70):
            near.put(x, y, hexc("#2a1410"))
            near.put(x + 1, y, hexc("#3a2014"))
        near.glow((x + 0.5, 26), 9, with_alpha(hexc("#ff9030"), 110), 3)
        near.poly([(x - 3, 30), (x + 0.5, 18), (x + 4, 30)], hexc("#ffb040"), flat=True)
        near.poly([(x - 1.5, 30), (x + 0.5, 23), (x + 2.5, 30)], hexc("#fff0a0"), flat=True)
    yield layer("bg_super_near", near)


def title():
    far = sky(192, [(0.0, hexc("#0a0c28")), (0.5, hexc("#1c2458")), (0.85, hexc("#4a3a78")), (1.0, hexc("#c06a68"))])
    stars(far, 110, hexc("#ffffff"), 130, 5)
    # an aurora ribbon
    for x in range(W):
        y0 = 50 + 14 * math.sin(2 * math.pi * 2 * x / W) + 6 * math.sin(2 * math.pi * 5 * x / W + 1)
        for d in range(16):
            if dither(x, d, 1 - d / 16):
                far.put(x, int(y0 + d), with_alpha(hexc("#60f0b0"), 60 + 4 * (16 - d)))
    land(far, 34, hexc("#0c1020"))
    yield layer("bg_title_far", far)
    mid = mountains(120, 70, [(1, 16, 1.0), (2, 9, 0.2), (6, 5, 2.0), (11, 2, 0.7)], hexc("#2a2a58"), hexc("#3e3e78"),
                    hexc("#1e1e44"), snow=hexc("#9aa0d0"), snow_depth=5)
    # a castle on the highest peak, its windows lit
    px = max(range(W), key=lambda x: -ridge(x, 70, [(1, 16, 1.0), (2, 9, 0.2), (6, 5, 2.0), (11, 2, 0.7)]))
    py = int(ridge(px, 70, [(1, 16, 1.0), (2, 9, 0.2), (6, 5, 2.0), (11, 2, 0.7)]))
    body = hexc("#141430")
    for (dx, w, hgt) in ((-14, 6, 22), (-8, 16, 14), (8, 6, 26), (-2, 4, 32)):
        for y in range(py - hgt, py + 4):
            for x in range(px + dx, px + dx + w):
                mid.put(x % W, y, body)
        for k in range(0, w, 2):
            mid.put((px + dx + k) % W, py - hgt - 1, body)
    for (wx, wy) in ((-12, 14), (10, 18), (10, 12), (0, 24), (-5, 8)):
        mid.put((px + wx) % W, py - wy, hexc("#ffd070"))
    yield layer("bg_title_mid", mid)
    near = pines(84, 62, hexc("#141c30"), hexc("#0c1020"), 22, 30, seed=8)
    yield layer("bg_title_near", near)


def endgame():
    far = sky(192, [(0.0, hexc("#4a70c0")), (0.45, hexc("#f0a0a0")), (0.75, hexc("#ffd890")), (1.0, hexc("#fff4d0"))])
    # the rising sun and its rays
    for x in range(W):
        for y in range(192):
            # the sun sits on the layer's seam, which the camera's default view centres
            dx = (x + W // 2) % W - W // 2
            a = math.atan2(y - 138, dx)
            if math.sin(a * 14) > 0.75 and y < 134 and dither(x, y, 0.5):
                far.put(x, y, with_alpha(hexc("#fff8e0"), 90))
    for ox in (0, W):
        far.disc((ox, 138), 26, hexc("#fff0b0"))
        far.disc((ox, 138), 21, hexc("#ffffff"))
    for cx, cy, s in ((60, 70, 1.1), (260, 50, 1.3)):
        cloud(far, cx, cy, s, hexc("#ffe8e0"), hexc("#f0b8b0"))
    land(far, 34, hexc("#4a8034"))
    yield layer("bg_endgame_far", far)
    mid = mountains(120, 84, [(1, 8, 0.5), (3, 6, 2.0), (5, 3, 1.0)], hexc("#9a88b8"), hexc("#c0a8c8"), hexc("#8878a8"))
    yield layer("bg_endgame_mid", mid)
    near = Canvas(W, 84)
    for x in range(W):
        top = 54 + 6 * math.sin(2 * math.pi * 2 * x / W + 0.5) + 3 * math.sin(2 * math.pi * 5 * x / W)
        for y in range(int(top), 84):
            c = hexc("#7ac050") if y < top + 2 else hexc("#5a9a40") if y < top + 10 else hexc("#4a8034")
            near.put(x, y, c)
        if x % 9 == 0:
            fy = int(top + 4 + (x * 7) % 12)
            near.put(x, fy, hexc("#ffffff") if x % 2 else hexc("#ffd040"))
            near.put(x + 1, fy, hexc("#ff80a0"))
    yield layer("bg_endgame_near", near)


def sheets():
    yield from story()
    yield from super_()
    yield from title()
    yield from endgame()
