"""Parallax backdrops, far to near, for the story campaign, the duels, the title and the
closing scene. Each layer is one frame that repeats horizontally, so every shape in it is
periodic over the layer's width. They are drawn at 12 px a unit, half the density of the
sprites, as distant things are."""

import math

from .kit import Canvas, Ramp, hexc, mix, dither, with_alpha, shift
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


# --- props shared by the places -------------------------------------------------------------

def mesas(h, base, body, lit, dark, seed=0):
    """Flat-topped buttes with sheer sides and banded strata (the ridge country)."""
    cv = Canvas(W, h)
    tops = []
    for i in range(5):
        c = (i * 64 + seed * 13) % W
        half = 16 + (i * 29 + seed) % 18
        tops.append((c, half, base - 10 - (i * 37 + seed) % 26))

    def top(x):
        t = base + 4 * math.sin(2 * math.pi * 3 * x / W + seed)
        for c, half, ty in tops:
            d = min(abs(x - c), W - abs(x - c))
            if d < half:
                t = min(t, ty + max(0, d - half + 4) * 2.5)
        return t

    def col(x, y, d):
        if d < 2:
            return lit
        band = (y // 6) % 3
        if top(x + 2) > top(x) + 6:  # the lit face toward the right
            return lit if band else body
        return dark if band == 0 else body

    fill_below(cv, top, col)
    return cv


def spires(h, base, body, lit, glow=None, seed=0):
    """Jagged black spires; cracks of glow near their feet."""
    cv = Canvas(W, h)

    def top(x):
        t = base + 6 * math.sin(2 * math.pi * 2 * x / W + seed)
        for i in range(9):
            c = (i * 36 + (i * 17 + seed) % 11) % W
            d = min(abs(x - c), W - abs(x - c))
            hgt = 30 + (i * 41 + seed) % 34
            t = min(t, base - hgt + d * (2.6 + (i % 3) * 0.6))
        return t

    def col(x, y, d):
        if glow is not None and y > h - 24 and (x * 5 + y * 3) % 23 == 0:
            return glow
        if d < 2 and top(x + 1) > top(x - 1):
            return lit
        return body

    fill_below(cv, top, col)
    return cv


def trees(h, base, trunk, leaf, dark, count, size, seed=0, glow=None):
    """Broad round-crowned trees (the forest); a glowing cap here and there at their feet."""
    cv = Canvas(W, h)
    step = W / count
    for i in range(count):
        x0 = i * step + ((i * 31 + seed) % 7 - 3)
        hh = size * (0.8 + 0.2 * ((i * 13 + seed) % 4) / 3)
        g = base + 1.5 * math.sin(2 * math.pi * 2 * x0 / W + seed)
        for y in range(int(g - hh * 0.6), int(g) + 1):
            for x in (int(x0), int(x0) + 1, int(x0) + 2):
                cv.put(x % W, y, trunk)
        for k, (dx, dy, r) in enumerate(((0, -0.75, 0.34), (-0.22, -0.58, 0.26), (0.24, -0.6, 0.27))):
            c = (x0 + dx * hh, g + dy * hh)
            for ox in (-W, 0, W):
                cv.disc((c[0] + ox, c[1]), r * hh, dark if k == 2 else leaf)
        if glow is not None and i % 3 == 0:
            cv.put(int(x0 + 4) % W, int(g) - 1, glow)
            cv.put(int(x0 + 5) % W, int(g) - 1, glow)
    fill_below(cv, lambda x: base + 1.5 * math.sin(2 * math.pi * 2 * x / W + seed) + 1, lambda x, y, d: leaf if d < 2 else dark)
    return cv


def firs(h, base, col, dark, snow, count, size, seed=0):
    """Pines with snow on their boughs over a snow bank."""
    cv = pines(h, base, col, dark, count, size, seed)
    for y in range(1, h):
        for x in range(W):
            c = cv.get(x, y)
            if c is not None and cv.get(x, y - 1) is None and (x + y) % 3:
                cv.put(x, y, snow)
    fill_below(cv, lambda x: base + 2 * math.sin(2 * math.pi * 3 * x / W + seed) - 1,
               lambda x, y, d: snow if d < 3 else shift(snow, -0.12))
    return cv


def scrub(h, base, ground, lit, rock, seed=0):
    """Dry ground with boulders and thorny scrub."""
    cv = Canvas(W, h)

    def top(x):
        return base + 3 * math.sin(2 * math.pi * 2 * x / W + seed) + 2 * math.sin(2 * math.pi * 7 * x / W)

    fill_below(cv, top, lambda x, y, d: lit if d < 2 else ground)
    for i in range(10):
        cx = (i * 32 + (i * 19 + seed) % 13) % W
        cy = top(cx)
        if i % 2:
            cv.ellipse((cx, cy - 3), 6 + i % 3, 5, rock)
        else:
            for k in range(-5, 6, 2):
                cv.line((cx, cy), (cx + k, cy - 7 - abs(k) % 3), rock.dark)
    return cv


def columns(h, body, lit, dark, cap, pitch=40, broken=False, seed=0):
    """A colonnade: fluted columns on a plinth under an architrave (or broken off)."""
    cv = Canvas(W, h)
    for x in range(W):
        ax = x % pitch
        for y in range(h):
            if y > h - 12:
                cv.put(x, y, dark if y == h - 11 else body)
                continue
            if not broken and y < 16:
                cv.put(x, y, cap if y in (14, 15) else lit if y < 3 else body)
                continue
            top = 16 if not broken else 20 + (x // pitch * 23 + seed) % 40
            if 10 <= ax < 22 and y >= top:
                if ax in (10, 21) or (y < top + 4) or (y > h - 16):
                    cv.put(x, y, cap)
                else:
                    cv.put(x, y, lit if ax in (12, 13, 16) else body if ax < 19 else dark)
    return cv


def battlements(h, body, lit, dark, banner=None):
    """A curtain wall with merlons, arrow slits and hanging banners."""
    cv = Canvas(W, h)
    for x in range(W):
        mx = x % 20
        top = 20 if mx < 12 else 28
        for y in range(top, h):
            c = body
            if y in (top, top + 1):
                c = lit
            elif (y - 28) % 10 == 0 or ((x + (y // 10) * 8) % 16 == 0):
                c = dark
            if mx in (5, 6) and 44 <= y < 56 and x % 80 < 40:
                c = hexc("#0c0c10")
            cv.put(x, y, c)
    if banner is not None:
        for i in range(4):
            x0 = 28 + i * 80
            for y in range(30, 72):
                for x in range(x0, x0 + 10):
                    if y < 64 or abs(x - x0 - 4.5) > (y - 64):
                        cv.put(x, y, banner if (x - x0) not in (0, 9) else shift(banner, -0.15))
            cv.disc((x0 + 4.5, 44), 2, lit)
    return cv


def stalagmites(h, base, body, lit, crystal=None, seed=0):
    cv = Canvas(W, h)

    def top(x):
        t = base + 2 * math.sin(2 * math.pi * 3 * x / W + seed)
        for i in range(12):
            c = (i * 27 + (i * 7 + seed) % 9) % W
            d = min(abs(x - c), W - abs(x - c))
            t = min(t, base - (12 + (i * 23 + seed) % 26) + d * 3.2)
        return t

    fill_below(cv, top, lambda x, y, d: lit if d < 2 and (x + y) % 2 else body)
    if crystal is not None:
        for i in range(6):
            cx = (i * 53 + seed * 7) % W
            cy = top(cx) - 1
            cv.poly([(cx - 2, cy + 2), (cx, cy - 9), (cx + 2, cy + 2)], crystal, flat=True)
    return cv


def floating_rocks(cv, col, lit, n, ymin, ymax, seed=0):
    for i in range(n):
        cx = (i * 71 + seed * 11) % W
        cy = ymin + (i * 37) % max(1, ymax - ymin)
        r = 4 + i % 4
        for ox in (-W, 0, W):
            cv.poly([(cx - r + ox, cy), (cx + r + ox, cy), (cx + 1 + ox, cy + r * 1.6)], col, flat=True)
            cv.poly([(cx - r + ox, cy), (cx + r + ox, cy), (cx + r - 1 + ox, cy - 1.5), (cx - r + 1 + ox, cy - 1.5)], lit,
                    flat=True)


def water(cv, y0, col, lit):
    for y in range(y0, cv.h):
        for x in range(W):
            c = col
            if (y - y0) % 5 == 0 and (x + y * 3) % 13 < 5:
                c = lit
            cv.put(x, y, c)


def moon(cv, c, r, col, shade):
    cv.disc(c, r, col)
    cv.disc((c[0] + r * 0.35, c[1] - r * 0.2), r * 0.25, shade)
    cv.disc((c[0] - r * 0.3, c[1] + r * 0.3), r * 0.18, shade)


def place_far(stops, land_col, extra=None):
    far = sky(192, stops)
    if extra:
        extra(far)
    land(far, 28, hexc(land_col))
    return far


# --- the story chapters -----------------------------------------------------------------------

def ridge_country():
    """Chapter 2, Wendak's Ridge: a hot dusk over red buttes, dry scrub."""
    def sun_and_haze(far):
        far.disc((80, 120), 16, hexc("#ffe0a0"))
        far.disc((80, 120), 12, hexc("#fff4d0"))
        for cx, cy, s in ((200, 60, 0.9), (290, 90, 0.7)):
            cloud(far, cx, cy, s, hexc("#f8b880"), hexc("#d08060"))
        hz = mesas(192, 176, hexc("#c87858"), hexc("#e09a70"), hexc("#b06850"), seed=5)
        far.paste(hz, 0, 0)
    far = place_far([(0.0, hexc("#4a2a6a")), (0.4, hexc("#c0507a")), (0.75, hexc("#f0906a")), (1.0, hexc("#ffd090"))],
                    "#4a2014", sun_and_haze)
    yield layer("bg_ridge_far", far)
    yield layer("bg_ridge_mid", mesas(120, 100, hexc("#9a3a28"), hexc("#d0664a"), hexc("#6a2418"), seed=2))
    yield layer("bg_ridge_near", scrub(84, 66, hexc("#5a2a18"), hexc("#8a4a28"), Ramp("#7a5a48", deep="#2a1a10",
                                                                                     dark="#5a3e30", light="#a0806a"), 3))


def night_forest():
    """Chapter 3, Halvex: a moonlit forest, deep teal and violet, glowing caps at the roots."""
    def moon_stars(far):
        stars(far, 60, hexc("#e0f0ff"), 110, 7)
        moon(far, (230, 52), 14, hexc("#e8f0e0"), hexc("#c0ccc0"))
        hz = trees(192, 176, hexc("#1a3040"), hexc("#24485a"), hexc("#1c3a4c"), 14, 40, seed=2)
        far.paste(hz, 0, 0)
    far = place_far([(0.0, hexc("#06101e")), (0.5, hexc("#10283e")), (0.85, hexc("#1e4a5a")), (1.0, hexc("#3a6a6a"))],
                    "#08141a", moon_stars)
    yield layer("bg_forest_far", far)
    yield layer("bg_forest_mid", trees(120, 104, hexc("#10202a"), hexc("#163a3a"), hexc("#102c2e"), 9, 70, seed=4))
    yield layer("bg_forest_near", trees(84, 76, hexc("#0a1216"), hexc("#0e2420"), hexc("#081a18"), 7, 64, seed=9,
                                        glow=hexc("#a0ffd0")))


def high_peaks():
    """Chapter 4, The High Ledge: cold pale sky, jagged white peaks, snowed firs."""
    def cold(far):
        far.disc((60, 44), 10, hexc("#ffffff"))
        for cx, cy, s in ((150, 40, 1.4), (270, 70, 1.1)):
            cloud(far, cx, cy, s, hexc("#eef4fa"), hexc("#c8d4e4"))
        hz = mountains(192, 172, [(3, 10, 0.5), (7, 5, 1.4), (15, 2, 0.2)], hexc("#c8d8ea"), hexc("#e8f0f8"),
                       hexc("#b0c4dc"))
        far.paste(hz, 0, 0)
    far = place_far([(0.0, hexc("#6a8ab0")), (0.5, hexc("#a8c0d8")), (0.85, hexc("#dce6f0")), (1.0, hexc("#f4f6f8"))],
                    "#dce4ee", cold)
    yield layer("bg_peaks_far", far)
    yield layer("bg_peaks_mid", mountains(120, 70, [(2, 20, 0.0), (5, 12, 1.3), (11, 5, 0.4), (19, 2, 2.2)],
                                          hexc("#5a6a84"), hexc("#8898b4"), hexc("#46546c"), snow=hexc("#f4f8fc"),
                                          snow_depth=22))
    yield layer("bg_peaks_near", firs(84, 62, hexc("#24403c"), hexc("#16282a"), hexc("#f0f6fa"), 18, 38, seed=6))


def ash_land():
    """Chapter 5, Mordak: a red sky of ash over black spires, lava glowing in the cracks."""
    def ash(far):
        stars(far, 30, hexc("#ffb080"), 80, 3)
        # Right of the chapter's HUD panel, so the whole sun shows as the chapter opens.
        far.disc((36, 60), 18, hexc("#ff8040"))
        far.disc((36, 60), 14, hexc("#ffc070"))
        hz = spires(192, 180, hexc("#3a1418"), hexc("#5a2020"), seed=4)
        far.paste(hz, 0, 0)
    far = place_far([(0.0, hexc("#120406")), (0.45, hexc("#40100e")), (0.8, hexc("#902a14")), (1.0, hexc("#e0602a"))],
                    "#140406", ash)
    yield layer("bg_ash_far", far)
    yield layer("bg_ash_mid", spires(120, 112, hexc("#1a0a0c"), hexc("#4a1a18"), glow=hexc("#ff7030"), seed=1))
    near = stalagmites(84, 74, hexc("#0e0608"), hexc("#3a1410"), crystal=hexc("#ff6020"), seed=3)
    yield layer("bg_ash_near", near)


# --- the duel arenas ------------------------------------------------------------------------------

def iron_yard():
    """The iron knight's yard: an overcast steel sky, a curtain wall with red banners."""
    def storm(far):
        for cx, cy, s in ((40, 30, 1.6), (130, 60, 1.3), (220, 34, 1.5), (300, 80, 1.2)):
            cloud(far, cx, cy, s, hexc("#6a7080"), hexc("#4a5060"))
    far = place_far([(0.0, hexc("#2a3040")), (0.5, hexc("#50586a")), (0.85, hexc("#8a90a0")), (1.0, hexc("#b8bcc4"))],
                    "#1c2028", storm)
    yield layer("bg_yard_far", far)
    yield layer("bg_yard_mid", battlements(120, hexc("#4a4e5a"), hexc("#6a707e"), hexc("#30343e"), banner=hexc("#a02020")))
    yield layer("bg_yard_near", stalagmites(84, 74, hexc("#20242c"), hexc("#3a404c"), seed=5))


def bog():
    """The troll's bog: green mist, dead trees, still black water."""
    def mist(far):
        # Between the two names' panels, never half under one.
        moon(far, (48, 70), 12, hexc("#d8e8b0"), hexc("#b0c090"))
        for y in range(140, 180):
            for x in range(W):
                if dither(x, y, 0.35):
                    far.put(x, y, hexc("#8aa070"))
    far = place_far([(0.0, hexc("#101a14")), (0.5, hexc("#24382a")), (0.85, hexc("#4a6a4a")), (1.0, hexc("#7a9a6a"))],
                    "#0a140c", mist)
    yield layer("bg_bog_far", far)
    mid = Canvas(W, 120)
    for i in range(8):
        x0 = i * 40 + (i * 13) % 9
        for y in range(40 + (i * 7) % 20, 120):
            for x in (x0, x0 + 1, x0 + 2):
                mid.put(x % W, y, hexc("#1a241c"))
        for k in (-1, 1):
            mid.line((x0 + 1, 60 + (i * 5) % 14), (x0 + 1 + 12 * k, 48 + (i * 3) % 10), hexc("#1a241c"))
    water(mid, 104, hexc("#10201a"), hexc("#3a5a40"))
    yield layer("bg_bog_mid", mid)
    yield layer("bg_bog_near", trees(84, 74, hexc("#0c140c"), hexc("#1a2c16"), hexc("#101e0e"), 6, 40, seed=5,
                                     glow=hexc("#c0ff60")))


def palace():
    """The golden king's hall: a violet evening through a gilded colonnade."""
    def eve(far):
        stars(far, 40, hexc("#fff0d0"), 70, 9)
        far.disc((160, 90), 20, hexc("#ffd890"))
    far = place_far([(0.0, hexc("#1a1040")), (0.5, hexc("#4a2a70")), (0.85, hexc("#a06080")), (1.0, hexc("#f0b070"))],
                    "#20102a", eve)
    yield layer("bg_palace_far", far)
    yield layer("bg_palace_mid", columns(120, hexc("#c89a3a"), hexc("#f0d070"), hexc("#8a6420"), hexc("#fff0b0")))
    near = Canvas(W, 84)
    for x in range(W):
        for y in range(64, 84):
            near.put(x, y, hexc("#5a1a2a") if y > 66 else hexc("#d8b040"))
    for i in range(4):
        cx = 40 + i * 80
        near.poly([(cx - 6, 66), (cx - 3, 40), (cx + 3, 40), (cx + 6, 66)], hexc("#a07020"), flat=True)
        near.glow((cx, 34), 8, with_alpha(hexc("#ffd060"), 120), 3)
        near.disc((cx, 36), 3, hexc("#fff0a0"))
    yield layer("bg_palace_near", near)


def astral():
    """The hooded mage's void: violet night full of stars and floating stones."""
    def void(far):
        stars(far, 160, hexc("#ffffff"), 180, 11)
        for x in range(W):
            y0 = 90 + 30 * math.sin(2 * math.pi * x / W) + 8 * math.sin(2 * math.pi * 4 * x / W)
            for d in range(22):
                if dither(x, d, 1 - d / 22):
                    far.put(x, int(y0 + d), with_alpha(hexc("#c070ff"), 50 + 3 * (22 - d)))
    far = place_far([(0.0, hexc("#06020e")), (0.5, hexc("#1a0a30")), (0.85, hexc("#3a1a5a")), (1.0, hexc("#6a3a8a"))],
                    "#0a0414", void)
    yield layer("bg_astral_far", far)
    mid = Canvas(W, 120)
    floating_rocks(mid, hexc("#2a1a40"), hexc("#8a60c0"), 9, 20, 90, seed=3)
    yield layer("bg_astral_mid", mid)
    yield layer("bg_astral_near", stalagmites(84, 76, hexc("#140a20"), hexc("#3a2060"), crystal=hexc("#e0a0ff"), seed=8))


def fjord(night=False):
    """The axeman's fjord: grey-blue water under peaks (by day), or under an aurora at night."""
    name = "fjordnight" if night else "fjord"
    if night:
        stops = [(0.0, hexc("#020818")), (0.5, hexc("#0a2040")), (0.85, hexc("#1a4a6a")), (1.0, hexc("#5a8aa0"))]
    else:
        stops = [(0.0, hexc("#4a6a8a")), (0.5, hexc("#8aa8c0")), (0.85, hexc("#c8d8e0")), (1.0, hexc("#e8eef0"))]

    def sky_props(far):
        if night:
            stars(far, 90, hexc("#ffffff"), 120, 13)
            for x in range(W):
                y0 = 40 + 18 * math.sin(2 * math.pi * 2 * x / W + 2) + 6 * math.sin(2 * math.pi * 7 * x / W)
                for d in range(26):
                    if dither(x, d, 1 - d / 26):
                        far.put(x, int(y0 + d), with_alpha(hexc("#60ffc0") if x % 64 < 40 else hexc("#a080ff"),
                                                           60 + 3 * (26 - d)))
        else:
            for cx, cy, s in ((70, 50, 1.2), (230, 36, 1.0)):
                cloud(far, cx, cy, s, hexc("#f0f4f8"), hexc("#c0ccd8"))
    far = place_far(stops, "#0a1420" if night else "#40586a", sky_props)
    yield layer("bg_%s_far" % name, far)
    mid = mountains(120, 80, [(1, 22, 0.7), (3, 12, 0.2), (8, 4, 1.4)],
                    hexc("#1a2a40" if night else "#4a5a70"), hexc("#2a4060" if night else "#6a7a90"),
                    hexc("#101c2c" if night else "#3a4858"), snow=hexc("#a8c8e0" if night else "#f0f4f8"), snow_depth=12)
    water(mid, 104, hexc("#0a1826" if night else "#3a5068"), hexc("#4a7aa0" if night else "#a0b8c8"))
    yield layer("bg_%s_mid" % name, mid)
    yield layer("bg_%s_near" % name, firs(84, 66, hexc("#14242c" if night else "#2a3a3a"), hexc("#0a1418" if night else "#1a2828"),
                                          hexc("#c0d8f0" if night else "#f4f8fa"), 14, 34, seed=12 if night else 4))


def forge():
    """The blazing warlord's forge: black smoke, rivers of molten iron, chains."""
    def smoke(far):
        for cx, cy, s in ((60, 40, 1.6), (180, 70, 1.4), (280, 30, 1.5)):
            cloud(far, cx, cy, s, hexc("#2a1a18"), hexc("#1a100e"))
        for y in range(150, 192):
            for x in range(W):
                if dither(x, y, (y - 150) / 42):
                    far.put(x, y, hexc("#ff8030"))
    far = place_far([(0.0, hexc("#0a0606")), (0.5, hexc("#2a1410")), (0.85, hexc("#6a2a10")), (1.0, hexc("#c05010"))],
                    "#100604", smoke)
    yield layer("bg_forge_far", far)
    mid = spires(120, 100, hexc("#140a08"), hexc("#3a2010"), glow=hexc("#ffa040"), seed=7)
    for x in range(W):
        for y in range(108, 120):
            mid.put(x, y, hexc("#ff7020") if (x + y) % 7 else hexc("#ffd060"))
    yield layer("bg_forge_mid", mid)
    near = Canvas(W, 84)
    for i in range(4):
        x0 = 20 + i * 80
        for y in range(0, 60):
            if y % 4 < 3:
                near.put(x0, y, hexc("#3a2a24"))
                near.put(x0 + 1, y, hexc("#5a443a"))
    for x in range(W):
        top = 66 + 3 * math.sin(2 * math.pi * 5 * x / W)
        for y in range(int(top), 84):
            near.put(x, y, hexc("#1a0c08") if (x * 3 + y) % 17 else hexc("#ff6020"))
    yield layer("bg_forge_near", near)


def ruin_variant(name, stops, stone, lit, dark, flame, land_col):
    """The ruined arches of the first duel in another light (storm, blood moon)."""
    def moonlit(far):
        stars(far, 50, hexc("#ffe8d0"), 90, 4)
        moon(far, (220, 58), 13, shift(flame, 0.25), shift(flame, 0.1))
    far = place_far(stops, land_col, moonlit)
    yield layer("bg_%s_far" % name, far)
    mid = Canvas(W, 120)
    for x in range(W):
        broken = 26 + 14 * max(0, math.sin(2 * math.pi * 2 * x / W + 1)) + 5 * math.sin(2 * math.pi * 9 * x / W)
        for y in range(int(broken), 120):
            ax = x % 53
            in_arch = 10 <= ax < 42 and (y > 66 or math.hypot(ax - 26, y - 66) < 16)
            if in_arch and y < 112:
                continue
            c = lit if (ax in (7, 8) or y == int(broken)) else dark if ax in (44, 45) or y % 14 == 0 else stone
            mid.put(x, y, c)
    yield layer("bg_%s_mid" % name, mid)
    near = Canvas(W, 84)
    for x in range(W):
        top = 60 + 6 * math.sin(2 * math.pi * 3 * x / W) + 3 * math.sin(2 * math.pi * 11 * x / W + 1)
        for y in range(int(top), 84):
            near.put(x, y, dark if y > top + 2 else lit)
    for i in range(5):
        cx = 32 + i * 64
        near.poly([(cx - 4, 66), (cx - 2, 50), (cx + 2, 48), (cx + 4, 66)], stone, flat=True)
        near.glow((cx, 44), 7, with_alpha(flame, 110), 3)
        near.disc((cx, 45), 2, shift(flame, 0.2))
    yield layer("bg_%s_near" % name, near)


# --- the pits: what a drop shows between two grounds ---------------------------------------------

PH = 42  # 3.5 units: from the rim to below the bottom of the default view


def pit(name, void, floor):
    """A drop drawn as one layer fixed to the world, its top on the grounds' rim: the rim
    fades in from the sky, the void darkens with depth, and near the bottom of the view lies
    the place's hazard (spikes, water or lava). The grounds in front hide it but in the gaps."""
    cv = Canvas(W, PH)
    top, deep = hexc(void[0]), hexc(void[1])
    for y in range(PH):
        t = min(1.0, y / 26)
        lv = t * 6
        lo = int(lv)
        for x in range(W):
            k = min(lo + (1 if dither(x, y, lv - lo) else 0), 6)
            c = mix(top, deep, k / 6)
            if y < 5 and not dither(x, y, (y + 1) / 6):  # the rim: the sky shows through, then closes
                continue
            cv.put(x, y, c)
    kind, a, b = floor
    a, b = hexc(a), hexc(b)
    if kind == "spikes":
        for i in range(W // 8):
            x0 = i * 8
            hgt = 9 + (i * 7) % 5
            cv.poly([(x0, PH - 6), (x0 + 4, PH - 6 - hgt), (x0 + 8, PH - 6)], a, flat=True)
            cv.line((x0 + 4, PH - 6 - hgt), (x0 + 4, PH - 7), b)
        for y in range(PH - 6, PH):
            for x in range(W):
                cv.put(x, y, mix(a, deep, 0.6))
    elif kind == "water":
        for y in range(PH - 12, PH):
            for x in range(W):
                cv.put(x, y, b if (y - PH + 12) % 4 == 0 and (x + y * 5) % 17 < 7 else a)
    else:  # lava
        for y in range(PH - 13, PH):
            for x in range(W):
                d = y - (PH - 13)
                wave = 1.5 * math.sin(2 * math.pi * 8 * x / W)
                if d > wave + 1:
                    cv.put(x, y, b if d < wave + 3 or (x * 7 + y) % 19 == 0 else a)
    return layer(name, cv)


PITS = [
    ("pit_outskirts", ("#1a2a3a", "#04060a"), ("spikes", "#8a8478", "#d8d0c0")),
    ("pit_ridge", ("#2a0e0c", "#060102"), ("spikes", "#a06040", "#f0b080")),
    ("pit_forest", ("#0c1c20", "#020406"), ("water", "#0a2a30", "#60c0c0")),
    ("pit_peaks", ("#3a4a60", "#0a0e18"), ("water", "#2a4a6a", "#e0f0ff")),
    ("pit_ash", ("#2a0a08", "#080202"), ("lava", "#c03010", "#ffd060")),
]


def sheets():
    yield from story()
    yield from ridge_country()
    yield from night_forest()
    yield from high_peaks()
    yield from ash_land()
    yield from super_()
    yield from iron_yard()
    yield from bog()
    yield from palace()
    yield from astral()
    yield from fjord()
    yield from fjord(night=True)
    yield from forge()
    yield from ruin_variant("storm", [(0.0, hexc("#0c1006")), (0.5, hexc("#2a3418")), (0.85, hexc("#56603a")),
                                      (1.0, hexc("#8a8c60"))], hexc("#3a382c"), hexc("#5e5a44"), hexc("#1e1c14"),
                            hexc("#e8f070"), "#0e0c06")
    yield from ruin_variant("eclipse", [(0.0, hexc("#02100e")), (0.5, hexc("#0a3432")), (0.85, hexc("#2a6a60")),
                                        (1.0, hexc("#8ac0a8"))], hexc("#9a9ca4"), hexc("#d0d2d8"), hexc("#5a5c66"),
                            hexc("#ffffff"), "#06100e")
    yield from title()
    yield from endgame()
    for name, void, floor in PITS:
        yield pit(name, void, floor)
