"""Tiled terrain: square tiles of one unit (24 px) in six one-frame tags, top_left, top,
top_right (the top row of a box), left, fill, right (the rows below). Textures wrap at the
tile's edges so a row of fill tiles shows no seams."""

import math

from .kit import Canvas, Ramp, hexc, shift, mix
from .sheet import Sheet

T = 24


def _h(x, y, s):
    """A fixed hash of a pixel, 0..1: speckles without a random generator."""
    v = (x * 374761393 + y * 668265263 + s * 2147483647) & 0xFFFFFFFF
    v = ((v ^ (v >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((v ^ (v >> 16)) & 0xFFFF) / 65535.0


class Style:
    def __init__(self, body, top, outline, kind, seed=1, accent=None):
        self.body, self.top, self.outline, self.kind, self.seed = body, top, outline, kind, seed
        self.accent = accent


def body_px(st, x, y):
    """The material below the surface, wrapping every tile."""
    b = st.body
    xx, yy = x % T, y % T
    if st.kind == "bricks":
        # staggered blocks, 12 px wide and 8 high, with a light top edge and dark mortar
        row = yy // 8
        off = 6 if row % 2 else 0
        bx = (xx + off) % 12
        by = yy % 8
        if by == 7 or bx == 11:
            return b.deep
        if by == 0 or bx == 0:
            return b.light
        n = _h((xx + off) // 12 + row * 7, row, st.seed)
        return b.mid if n > 0.35 else b.dark
    if st.kind == "flags":
        # big flagstones, one per tile, bevelled
        if yy in (0,) or xx == 0:
            return b.light
        if yy == T - 1 or xx == T - 1:
            return b.deep
        if yy == T - 2 or xx == T - 2:
            return b.dark
        n = _h(xx // 3, yy // 3, st.seed)
        if n > 0.9:
            return b.dark
        if _h(xx, yy, st.seed + 5) > 0.96:
            return b.light
        return b.mid
    # soil or rock: blotches of tone and a few stones
    n = _h(xx // 2, yy // 2, st.seed)
    c = b.mid if n < 0.6 else b.dark if n < 0.9 else b.light
    if st.kind == "rock":
        # diagonal strata
        if (xx + yy * 2) % 11 == 0 and _h(xx, yy, 3) > 0.3:
            c = b.deep
    if st.kind == "soil" and _h(xx, yy, st.seed + 9) > 0.975:
        return b.light
    stones = ((6, 15, 2.3), (18, 21, 1.6)) if st.kind == "soil" else ((5, 9, 2.2), (17, 15, 2.8), (10, 20, 1.8), (21, 5, 1.6))
    for sx, sy, r in stones:
        dx = min(abs(xx - sx), T - abs(xx - sx))
        dy = min(abs(yy - sy), T - abs(yy - sy))
        d = math.hypot(dx, dy)
        if d <= r:
            c = (st.accent or b).light if (xx - sx) + (yy - sy) < -0.5 else (st.accent or b).mid
        elif d <= r + 1 and (yy - sy) > 0:
            c = b.deep
    return c


def surface(st, cv, x0):
    """The top rows: grass, moss or a stone lip, over the body."""
    t = st.top
    for x in range(T):
        gx = x0 + x
        if st.kind in ("soil",):
            # turf about 6 px deep with a scalloped edge hanging over the soil, and blades
            # rising up to 4 px above it
            blade = 1 + int(3 * _h(gx // 2, 1, st.seed)) if _h(gx, 2, st.seed) > 0.3 else 0
            for y in range(4 - blade, 4):
                cv.put(x, y, t.mid if y > 4 - blade else t.light)
            edge = 9 + int(round(2.5 * (0.5 + 0.5 * math.sin(2 * math.pi * x / 8))))
            for y in range(4, edge):
                c = t.light if y == 4 or (y == 5 and _h(gx, 5, st.seed) > 0.6) else t.mid if y < edge - 2 else t.dark
                cv.put(x, y, c)
            cv.put(x, edge, t.deep)
        elif st.kind == "rock":
            for y in range(3, 7):
                cv.put(x, y, t.light if y == 3 else t.mid if y < 5 else t.dark)
            if _h(gx // 3, 1, st.seed) > 0.6:
                cv.put(x, 7, t.dark)
        elif st.kind == "bricks":
            # moss along the top, dripping a little
            for y in range(2, 5):
                cv.put(x, y, t.light if y == 2 else t.mid)
            drip = int(4 * _h(gx // 2, 3, st.seed)) if _h(gx // 2, 4, st.seed) > 0.6 else 0
            for y in range(5, 5 + drip):
                cv.put(x, y, t.dark)
        else:  # flags: a lit rim
            for y in range(1, 4):
                cv.put(x, y, t.light if y == 1 else t.mid)


def tile(st, which):
    cv = Canvas(T, T)
    top = which.startswith("top")
    left = which.endswith("left")
    right = which.endswith("right")
    y0 = 4 if st.kind == "soil" else 3 if st.kind in ("rock",) else 2 if st.kind == "bricks" else 1
    x0 = {"left": 0, "top_left": 0, "fill": 24, "top": 24, "right": 48, "top_right": 48}[which]
    for y in range(T):
        for x in range(T):
            if top and y < y0:
                continue
            cv.put(x, y, body_px(st, x, y))
    if top:
        surface(st, cv, x0)
        # the surface line on top is the outline
        for x in range(T):
            for y in range(T):
                if cv.get(x, y) is not None:
                    if st.kind != "soil" or y >= 3:
                        pass
                    break
    # edges: round the top corners, darken the sides, outline the silhouette
    for y in range(T):
        for x in range(T):
            if cv.get(x, y) is None:
                continue
            if left and top:
                if math.hypot(max(0, 6 - x), max(0, 6 + y0 - y)) > 6:
                    cv.erase(x, y)
                    continue
            if right and top:
                if math.hypot(max(0, x - (T - 7)), max(0, 6 + y0 - y)) > 6:
                    cv.erase(x, y)
                    continue
    for y in range(T):
        for x in range(T):
            c = cv.get(x, y)
            if c is None:
                continue
            if left and x < 3 and not (top and y < y0 + 6):
                cv.put(x, y, st.body.deep if x < 2 else shift(c, -0.08))
            if right and x > T - 4:
                cv.put(x, y, st.body.deep if x > T - 3 else shift(c, -0.08))
    out = Canvas(T, T)
    out.paste(cv, 0, 0)
    # outline only where the tile meets empty space inside it (the top and rounded corners)
    for y in range(T):
        for x in range(T):
            if cv.get(x, y) is None:
                for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1)):
                    if 0 <= nx < T and 0 <= ny < T and cv.get(nx, ny) is not None:
                        out.put(x, y, st.outline)
                        break
    if left:
        for y in range(T):
            if out.get(0, y) is not None:
                out.put(0, y, st.outline)
    if right:
        for y in range(T):
            if out.get(T - 1, y) is not None:
                out.put(T - 1, y, st.outline)
    return out


def terrain_sheet(name, st):
    sh = Sheet(name, T, T)
    for which in ("top_left", "top", "top_right", "left", "fill", "right"):
        sh.tag(which, [tile(st, which)], 1000)
    return sh


def arena_style(ground_hex, seed):
    g = hexc(ground_hex)
    body = Ramp(shift(g, 0.06, -0.05), deep=shift(g, -0.12), dark=shift(g, 0.0), light=shift(g, 0.16, -0.05))
    top = Ramp(shift(g, 0.2, -0.05), deep=shift(g, -0.1), dark=shift(g, 0.1), light=shift(g, 0.3, -0.1))
    return Style(body, top, shift(g, -0.2), "flags", seed)


# the ground colours of the duel arenas, as the scenes paint them
ARENAS = [("tarsk", "#4a3a2a"), ("ferroblack", "#3a3a44"), ("pelvor", "#2f4a2f"), ("goldenmordak", "#5a4a20"),
          ("drevan", "#3a2a4a"), ("ulrik", "#2a3a4a"), ("ulrikfull", "#20305a"), ("gundarnormal", "#4a2020"),
          ("gundarblaze", "#5a3010"), ("gundar", "#301018")]


# the story chapters after the first, each in its own ground: (soil, rock, bricks)
PLACES = {
    "ridge": (
        Style(Ramp("#8a4a30", deep="#3a1408", dark="#6a3420", light="#b06a44"),
              Ramp("#c89a50", deep="#4a300c", dark="#a07430", light="#f0c878"), hexc("#2a0c04"), "soil", 21,
              accent=Ramp("#b08870", deep="#4a2a1a", dark="#8a6650", light="#d8b498")),
        Style(Ramp("#9a4a32", deep="#3a140a", dark="#7a3624", light="#c0664a"),
              Ramp("#d08a5a", deep="#5a2a10", dark="#b06a40", light="#f8b888"), hexc("#2a0c04"), "rock", 22),
        Style(Ramp("#b0785a", deep="#4a2414", dark="#8a5a40", light="#d09a7a"),
              Ramp("#c89a50", deep="#4a300c", dark="#a07430", light="#f0c878"), hexc("#2a0c04"), "bricks", 23)),
    "forest": (
        Style(Ramp("#2e2a24", deep="#0a0806", dark="#201c18", light="#48423a"),
              Ramp("#2a6a5a", deep="#06201a", dark="#1c4a40", light="#4aa08a"), hexc("#040a08"), "soil", 31,
              accent=Ramp("#4a5a5a", deep="#141a1a", dark="#384444", light="#6a7a7a")),
        Style(Ramp("#3a3a40", deep="#0e0e12", dark="#2a2a30", light="#54545c"),
              Ramp("#3a7a6a", deep="#0a2420", dark="#2a5a4e", light="#60b09a"), hexc("#040a08"), "rock", 32),
        Style(Ramp("#3e4a4a", deep="#101616", dark="#2e3838", light="#5a6a6a"),
              Ramp("#2a8a6a", deep="#06281c", dark="#1c6a50", light="#5ad0a0"), hexc("#040a08"), "bricks", 33)),
    "peaks": (
        Style(Ramp("#5a6270", deep="#1a1e26", dark="#444a56", light="#7a8494"),
              Ramp("#eef4fa", deep="#6a7a90", dark="#c8d4e4", light="#ffffff"), hexc("#101820"), "soil", 41,
              accent=Ramp("#8a94a4", deep="#2a3038", dark="#6a7484", light="#b0bac8")),
        Style(Ramp("#6a7080", deep="#1e222a", dark="#52586a", light="#8a92a4"),
              Ramp("#e4ecf4", deep="#6a7a90", dark="#c0cce0", light="#ffffff"), hexc("#101820"), "rock", 42),
        Style(Ramp("#7a8698", deep="#242a36", dark="#5e6a7c", light="#9aa8bc"),
              Ramp("#eef4fa", deep="#6a7a90", dark="#c8d4e4", light="#ffffff"), hexc("#101820"), "bricks", 43)),
    "ash": (
        Style(Ramp("#54464c", deep="#1a1014", dark="#40343a", light="#74646a"),
              Ramp("#8a2a18", deep="#2a0804", dark="#6a1c10", light="#e05a28"), hexc("#080204"), "soil", 51,
              accent=Ramp("#ff7030", deep="#6a1a04", dark="#c04a18", light="#ffc070")),
        Style(Ramp("#5a4a50", deep="#1a1014", dark="#463a40", light="#7a6a70"),
              Ramp("#5a3a34", deep="#1a0a08", dark="#42261f", light="#e0602a"), hexc("#080204"), "rock", 52),
        Style(Ramp("#64505a", deep="#1e1216", dark="#4e3e46", light="#86707a"),
              Ramp("#a03018", deep="#300804", dark="#782010", light="#ff7a3a"), hexc("#080204"), "bricks", 53)),
}


def sheets():
    yield terrain_sheet("terrain_grass", Style(
        Ramp("#6a4a2e", deep="#2a1a0e", dark="#553a22", light="#84603c"),
        Ramp("#5aa03a", deep="#1a3a10", dark="#3e7a28", light="#9ad860"), hexc("#1a2010"), "soil", 3,
        accent=Ramp("#8a8478", deep="#3a3630", dark="#6a665c", light="#b0aa9c")))
    yield terrain_sheet("terrain_rock", Style(
        Ramp("#6a5440", deep="#2a1e14", dark="#54402e", light="#86705a"),
        Ramp("#9a8a70", deep="#3a3020", dark="#7a6a54", light="#c8b898"), hexc("#1a1408"), "rock", 7))
    yield terrain_sheet("terrain_stone", Style(
        Ramp("#7a806a", deep="#2a2e22", dark="#5e6450", light="#9aa088"),
        Ramp("#6a9a3a", deep="#1a3a10", dark="#4a7a28", light="#9ac860"), hexc("#1a2010"), "bricks", 5))
    yield terrain_sheet("terrain_wall", Style(
        Ramp("#3a3a44", deep="#121216", dark="#2a2a32", light="#50505c"),
        Ramp("#50505c", deep="#121216", dark="#3a3a44", light="#6a6a78"), hexc("#08080c"), "bricks", 9))
    for place, (ground, rock, stone) in PLACES.items():
        yield terrain_sheet("terrain_%s_ground" % place, ground)
        yield terrain_sheet("terrain_%s_rock" % place, rock)
        yield terrain_sheet("terrain_%s_stone" % place, stone)
    for i, (boss, col) in enumerate(ARENAS):
        yield terrain_sheet("terrain_arena_" + boss, arena_style(col, 11 + i))
