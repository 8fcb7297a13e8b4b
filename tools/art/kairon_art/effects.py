"""Shots, the explosion, the death effect, the transformation's intro and the strike slashes.
Shots are drawn flying toward +x, except the boss fireball and Mordak's shot, which fly
against their own right axis and so point toward -x in their sheets."""

import math

from .kit import Canvas, Ramp, hexc, with_alpha, durations, dither, mix
from .sheet import Sheet


def glow_ball(cv, c, r, cols, ph=0.0):
    """Concentric tones from the rim inward (cols: rim .. core), with a flickering edge."""
    n = len(cols)
    for k, col in enumerate(cols):
        rr = r * (1 - k / n)
        cv.disc(c, rr, col)


def comet(w, h, head, r, tail, cols, ph, direction=1, wobble=1.0, sparks=None):
    """A bright head with a tapering tail behind it (direction +1: flying toward +x)."""
    cv = Canvas(w, h)
    hx, hy = head
    for i in range(14, -1, -1):
        t = i / 14
        x = hx - direction * tail * t
        y = hy + wobble * math.sin(ph * 2 * math.pi + t * 6) * t * 1.5
        rr = r * (1 - t * 0.8)
        k = min(len(cols) - 1, int(t * len(cols)))
        col = cols[len(cols) - 1 - k] if False else cols[min(len(cols) - 1, k)]
        cv.disc((x, y), rr, with_alpha(col, int(255 * (1 - t * 0.55))) if t > 0.5 else col)
    glow_ball(cv, head, r, cols[::-1] if False else [cols[-1], cols[len(cols) // 2], cols[0]])
    if sparks:
        for s in range(4):
            a = ph * 2 * math.pi + s * 1.7
            sx = hx - direction * (tail * (0.3 + 0.15 * s))
            sy = hy + math.sin(a) * (r + 1)
            cv.put(int(sx), int(sy), sparks)
    return cv


def shot_sheets():
    # the fighter's magic shot (Magia): a cyan bolt with a white core, 0.9 x 0.35 units
    w, h = 24, 10
    fr = []
    for i in range(4):
        ph = i / 4
        cv = comet(w, h, (17, 5), 3.6, 14, [hexc("#ffffff"), hexc("#9ff4ff"), hexc("#30c8ff"), hexc("#1060c0")], ph,
                   sparks=hexc("#e0ffff"))
        # a diamond tip: the bolt reads as pointed
        cv.poly([(18, 2.2), (23.5, 5), (18, 7.8)], hexc("#e0ffff"), flat=True)
        fr.append(cv)
    sh = Sheet("magic_magia", w, h)
    sh.tag("default", fr, 60)
    yield sh

    # the doctor's shot (MagiaEnemy): a syringe dart, spinning a little, with a green drop trail
    fr = []
    for i in range(4):
        cv = Canvas(w, h)
        wob = [0, 0.6, 0, -0.6][i]
        glass = Ramp("#d8f0f0", deep="#40606a", dark="#a0c0c8", light="#ffffff")
        cv.begin(glass)
        cv.capsule((5, 5 + wob * 0.3), (15, 5 - wob * 0.3), 2.4, 2.4, glass)
        cv.begin(Ramp("#60e060", light="#c0ffb0", dark="#30a030"))
        cv.capsule((8, 5), (14, 5), 1.3, 1.3, Ramp("#60e060", light="#c0ffb0", dark="#30a030"))
        cv.no_part()
        cv.line((16, 5), (22, 5 - wob), hexc("#c8d0d8"))
        cv.line((3, 3), (3, 7), hexc("#808890"))
        cv.separate()
        cv.outline(hexc("#303840"))
        for k in range(3):
            cv.put(1 - k + i % 2, 5 + (k % 2), with_alpha(hexc("#80ff80"), 160 - 40 * k))
        fr.append(cv)
    sh = Sheet("magic_enemy", w, h)
    sh.tag("default", fr, 60)
    yield sh

    # Mordak's shot (fire_magia): a crimson crescent of flame edged with gold, flying toward -x
    fr = []
    for i in range(4):
        ph = i / 4
        cv = Canvas(w, h)
        for y in range(h):
            for x in range(w):
                # a crescent: inside one disc, outside a second shifted one
                dx, dy = x + 0.5 - 8, (y + 0.5 - 5) * 1.6
                d1 = math.hypot(dx, dy)
                d2 = math.hypot(dx - 3.5, dy)
                if d1 <= 7 and d2 >= 5.5:
                    cv.put(x, y, hexc("#ffe000") if d1 > 5.8 else hexc("#ff3060"))
        for k in range(6):
            t = k / 6
            x = 11 + t * 12
            y = 5 + 2.5 * math.sin(ph * 6.283 + k)
            cv.disc((x, y), 2.2 * (1 - t), with_alpha(hexc("#ff3060"), int(220 * (1 - t))))
        cv.outline(hexc("#500010"))
        fr.append(cv)
    sh = Sheet("magic_mordak", w, h)
    sh.tag("fire_magia", fr, durations(0.3, 4))
    yield sh

    # Nesmir's shot: a wobbling water bubble with a highlight
    fr = []
    for i in range(4):
        ph = i / 4
        cv = Canvas(w, h)
        sq = 1 + 0.12 * math.sin(ph * 6.283)
        water = Ramp("#4060ff", deep="#102080", dark="#2840c0", light="#a0c0ff")
        cv.ellipse((15, 5), 4.4 * sq, 4.0 / sq, water)
        cv.ellipse((14, 3.6), 1.4, 1.0, hexc("#ffffff"), flat=True)
        for k in range(3):
            cv.disc((8 - k * 3.2, 5 + math.sin(ph * 6.283 + k * 2) * 1.5), 1.5 - k * 0.35, with_alpha(hexc("#c0d0ff"), 200 - 50 * k))
        cv.outline(hexc("#0a1050"))
        fr.append(cv)
    sh = Sheet("magic_nesmir", w, h)
    sh.tag("default", fr, 70)
    yield sh

    # Ostrix's shot (magia_quenth): a violet orb wound by a white spiral
    fr = []
    for i in range(4):
        ph = i / 4
        cv = Canvas(w, h)
        cv.disc((15, 5), 4.2, hexc("#7020c0"))
        cv.disc((15, 5), 3.0, hexc("#c060ff"))
        cv.disc((15.5, 4.5), 1.4, hexc("#ffffff"))
        for k in range(10):
            t = k / 10
            a = ph * 2 * math.pi + t * 4 * math.pi
            cv.put(int(15 - t * 13), int(5 + math.sin(a) * 3 * (1 - t * 0.3)), with_alpha(hexc("#ffffff"), int(255 * (1 - t))))
            cv.put(int(15 - t * 13), int(5 - math.sin(a) * 2), with_alpha(hexc("#c060ff"), int(200 * (1 - t))))
        cv.outline(hexc("#2a0050"))
        fr.append(cv)
    sh = Sheet("magic_quenth", w, h)
    sh.tag("magia_quenth", fr, durations(0.3, 4))
    yield sh

    # Quenth's shot (fire): a spinning teal leaf-blade of water
    fr = []
    for i in range(4):
        cv = Canvas(w, h)
        ang = i * 45
        ca, sa = math.cos(math.radians(ang)), math.sin(math.radians(ang))
        pts = []
        for k in range(12):
            t = k / 12 * 2 * math.pi
            x, y = 5.5 * math.cos(t), 2.2 * math.sin(t) * (1 + 0.4 * math.cos(t))
            pts.append((15 + x * ca - y * sa * 1.6, 5 + (x * sa + y * ca) * 0.75))
        cv.poly(pts, Ramp("#30d0c0", deep="#004040", dark="#20a090", light="#c0fff0"))
        for k in range(5):
            cv.put(9 - k * 2, 5 + (k + i) % 2, with_alpha(hexc("#30d0c0"), 200 - 35 * k))
        cv.outline(hexc("#003030"))
        fr.append(cv)
    sh = Sheet("magic_quenth_script", w, h)
    sh.tag("fire", fr, durations(0.3, 4))
    yield sh

    # the super fighter's energy ball: a big white-cyan sphere with a ring of sparks, 0.9 units
    w = h = 24
    fr = []
    for i in range(4):
        ph = i / 4
        cv = Canvas(w, h)
        cv.glow((12, 12), 11.5, with_alpha(hexc("#60f0ff"), 150), 3)
        glow_ball(cv, (12, 12), 8.5, [hexc("#20a8e0"), hexc("#60f0ff"), hexc("#c8ffff"), hexc("#ffffff")])
        for k in range(6):
            a = ph * 2 * math.pi / 3 + k * math.pi / 3
            cv.disc((12 + math.cos(a) * 9.5, 12 + math.sin(a) * 9.5), 1.2, hexc("#ffffff"))
        # a bright crescent on the lit side
        cv.disc((10, 9), 2.4, hexc("#ffffff"))
        fr.append(cv)
    sh = Sheet("energy_ball", w, h)
    sh.tag("default", fr, 70)
    yield sh

    # the boss fireball: orange flame with a long tail, flying toward -x
    fr = []
    for i in range(4):
        ph = i / 4
        cv = Canvas(w, h)
        for k in range(12, -1, -1):
            t = k / 12
            x = 8 + 15 * t
            y = 12 + math.sin(ph * 2 * math.pi + t * 7) * 2.2 * t
            r = 7.5 * (1 - t * 0.75)
            col = mix(hexc("#ffd040"), hexc("#c02000"), t)
            cv.disc((x, y), r, with_alpha(col, 255 if t < 0.6 else 170))
        cv.disc((8, 12), 7.5, hexc("#ff6010"))
        cv.disc((7.5, 12), 5.5, hexc("#ffa020"))
        cv.disc((7, 11.5), 3.2, hexc("#fff4a0"))
        for k in range(4):
            a = ph * 2 * math.pi + k * 1.6
            cv.put(int(14 + k * 2.5), int(12 + math.sin(a) * 7), hexc("#ffd040"))
        cv.outline(hexc("#5a1000"))
        fr.append(cv)
    sh = Sheet("fireball", w, h)
    sh.tag("default", fr, 70)
    yield sh


def burst(w, h, t, palette, seed=1, smoke=hexc("#7a6a66"), smoke_hi=hexc("#a89a92")):
    """One moment (t: 0..1) of an explosion: a white flash, a ball of fire that swells and
    breaks into licking tongues, embers flung outward, and a ring of smoke that thins away."""
    cv = Canvas(w, h)
    cx, cy = w / 2, h / 2
    R0 = min(w, h) / 2 - 1
    if t < 0.12:
        cv.disc((cx, cy), R0 * (0.35 + t * 3), hexc("#ffffff"))
        cv.disc((cx, cy), R0 * (0.2 + t * 2), hexc("#fff8d0"))
        return cv
    grow = min(1.0, (t + 0.1) * 1.6)
    r = R0 * (0.55 + 0.4 * grow)
    # smoke puffs gather at the rim and drift up late
    if t > 0.35:
        for k in range(9):
            a = k * 2 * math.pi / 9 + seed
            rr = r * (0.75 + 0.25 * t)
            px = cx + math.cos(a) * rr * 0.8
            py = cy + math.sin(a) * rr * 0.8 - (t - 0.35) * 8
            pr = r * 0.36 * (1.25 - t * 0.3)
            al = min(255, int(300 * (1.1 - t)))
            cv.disc((px, py), pr, with_alpha(smoke, al))
            cv.disc((px - pr * 0.3, py - pr * 0.3), pr * 0.55, with_alpha(smoke_hi, al))
    core_fade = max(0.0, 1 - (t - 0.35) * 1.5)
    if core_fade > 0:
        for y in range(h):
            for x in range(w):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                d = math.hypot(dx, dy)
                a = math.atan2(dy, dx)
                edge = r * core_fade * (0.82 + 0.18 * math.sin(a * 7 + seed + t * 9))
                if d > edge:
                    continue
                f = d / max(edge, 1)
                # hotter toward the middle early on; embers darken as it burns out
                heat = (1 - f) * (1.2 - t)
                k = 0 if heat > 0.75 else 1 if heat > 0.5 else 2 if heat > 0.28 else 3
                col = palette[min(k + (1 if t > 0.55 else 0), len(palette) - 1)]
                if t > 0.5 and dither(x, y, (t - 0.5) * 1.6):
                    continue
                cv.put(x, y, col)
    # embers flung out
    for k in range(10):
        a = k * 2.4 + seed
        dist = R0 * (0.3 + t * 0.9) * (0.8 + 0.2 * (k % 3))
        ex, ey = cx + math.cos(a) * dist, cy + math.sin(a) * dist + t * t * 6
        if t < 0.95:
            cv.put(int(ex), int(ey), palette[1] if t < 0.6 else palette[3])
            if t < 0.5:
                cv.put(int(ex - math.cos(a) * 1.5), int(ey - math.sin(a) * 1.5), palette[2])
    return cv


FIRE = [hexc("#ffffff"), hexc("#fff0a0"), hexc("#ffb020"), hexc("#f05010"), hexc("#a01c08"), hexc("#4a0c08")]


def fx_sheets():
    # the explosion: 0.7 s, seven frames of 100 ms, 2.2 units (53 px)
    w = h = 54
    fr = [burst(w, h, t, FIRE) for t in (0.05, 0.18, 0.3, 0.45, 0.6, 0.78, 0.93)]
    sh = Sheet("explosion", w, h)
    sh.tag("explosao", fr, durations(0.7, len(fr)))
    yield sh

    # the death effect left by a destroyed object: a puff of grey-violet smoke and a rising wisp,
    # 0.54 s; its template goes the explosion's way (the state "explosao", gone after 0.7 s)
    w = h = 40
    fr = []
    for i in range(6):
        t = i / 5
        cv = Canvas(w, h)
        for k in range(7):
            a = k * 2 * math.pi / 7 + 0.4
            rr = 4 + 11 * t
            x = w / 2 + math.cos(a) * rr
            y = h * 0.62 + math.sin(a) * rr * 0.6 - t * 6
            pr = 5.5 * (1 - t * 0.6)
            cv.disc((x, y), pr, with_alpha(hexc("#8a8098"), int(240 * (1 - t * 0.8))))
            cv.disc((x - 1, y - 1), pr * 0.55, with_alpha(hexc("#c8c0d8"), int(240 * (1 - t * 0.8))))
        # the wisp
        wy = h * 0.6 - t * 22
        cv.disc((w / 2 + math.sin(t * 6) * 2, wy), 3 * (1 - t * 0.5), with_alpha(hexc("#e0f0ff"), int(255 * (1 - t * 0.7))))
        cv.disc((w / 2 + math.sin(t * 6) * 2, wy), 1.5, hexc("#ffffff"))
        fr.append(cv)
    sh = Sheet("death_effect", w, h)
    sh.tag("explosao", fr, 90)
    yield sh

    # strike slashes for the melee hit boxes while they are active: a white-gold crescent for
    # the super fighter, a red one for the bosses (whose front is -x). They play from the moment
    # the hit box comes into the picture, the bright crest sweeping along the crescent; every
    # frame is the whole crescent, so a strike shorter than the loop still reads as one.
    for name, cols, fw, fh, flip in (("slash_kairon", [hexc("#ffffff"), hexc("#fff4a0"), hexc("#ffc030")], 48, 32, False),
                                     ("slash_boss", [hexc("#ffffff"), hexc("#ffa0a0"), hexc("#e02030")], 44, 48, True)):
        fr = []
        for i in range(4):
            crest = (i + 0.5) / 4
            cv = Canvas(fw, fh)
            cx, cy = fw * 0.22, fh * 0.5
            R = fw * 0.5
            a0, a1 = -75.0, 75.0
            for y in range(fh):
                for x in range(fw):
                    dx, dy = x + 0.5 - cx, (y + 0.5 - cy) * fw / fh
                    d = math.hypot(dx, dy)
                    a = math.degrees(math.atan2(dy, dx))
                    if a < a0 or a > a1:
                        continue
                    u = (a - a0) / (a1 - a0)
                    # a crescent: thick in the middle, pointed at both tips, swelling at the crest
                    thick = 1.0 + 5.0 * math.sin(math.pi * u) + 2.0 * max(0.0, 1 - abs(u - crest) * 5)
                    off = R - d
                    if 0 <= off <= thick:
                        k = 0 if off < thick * 0.35 else 1 if off < thick * 0.7 else 2
                        alpha = int(255 * (0.55 + 0.45 * max(0.0, 1 - abs(u - crest) * 3)))
                        cv.put(x, y, with_alpha(cols[k], min(254, alpha)) if alpha < 255 else cols[k])
            if flip:
                cv.flip()
            fr.append(cv)
        sh = Sheet(name, fw, fh)
        sh.tag("default", fr, 50)
        yield sh


def sheets():
    yield from shot_sheets()
    yield from fx_sheets()
