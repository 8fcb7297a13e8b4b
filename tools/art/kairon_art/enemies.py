"""The story campaign's enemies: eight that patrol (four of them shoot) and two that teleport.
Humanoids reuse the boss kit at a small scale; the slime, the beetle and the spirit have
bodies of their own. Patrolling enemies face +x; the teleporters' front is -x."""

import math

from .bosses import Boss, R, boss_motion
from .fighters import aura
from .kit import Canvas, Ramp, hexc, with_alpha, durations, dither
from .rig import Pose, add
from .sheet import Sheet


PATROL = {"running": (0.6, True), "attack1": (0.3, False), "attack2": (0.3, False), "attack3": (0.3, False),
          "golpe": (0.15, False), "dead": (0.4, False)}


def states(extra=(), walk="running", magia=None, idle=False):
    st = dict(PATROL)
    if walk != "running":
        st = {walk if k == "running" else k: v for k, v in st.items()}
    if magia is not None:
        st["magia"] = (magia, False)
    if idle:
        st["idle"] = (1.0, True)
    for k, v in extra:
        st[k] = v
    return st


# --- humanoid enemies -------------------------------------------------------------------------

HUMANOIDS = [
    ("enemy_ostrel", states(walk="ostrel"), dict(
        scale=0.42, frame=(48, 48), build={"head_r": 11.5, "torso": 18, "chest_r": 10, "thigh": 12, "shin": 12},
        skin=R("#d04848", deep="#4a0a10", dark="#a02a30", light="#ff7a6a"), hair=R("#2a0a0a"),
        top=R("#d04848", deep="#4a0a10", dark="#a02a30", light="#ff7a6a"),
        bottom=R("#2a1a1a", deep="#0a0404", dark="#1a0e0e", light="#4a3030"),
        boots=R("#a02a30", deep="#4a0a10", dark="#801a20", light="#d04848"),
        gloves=R("#d04848", deep="#4a0a10", dark="#a02a30", light="#ff7a6a"), accent=R("#2a1a1a"),
        outline="#2a0406", eye_glow=hexc("#ffe040"),
        feats={"horns": (4, R("#f0e0c0", deep="#6a5a40", dark="#c0b090", light="#ffffff")), "claws": True,
               "tail": R("#b83838", deep="#4a0a10", dark="#902028", light="#e86058"), "ears": True})),
    ("enemy_ostrix", states(magia=0.2), dict(
        scale=0.46, frame=(48, 48), build={"head_r": 10.5},
        skin=R("#c0a8d0", deep="#4a3060", dark="#9a80b0", light="#e8d8f0"), hair=R("#20102a"),
        top=R("#9040c0", deep="#200040", dark="#6a2898", light="#c070f0"),
        bottom=R("#6a2898", deep="#200040", dark="#4a1870", light="#9040c0"),
        boots=R("#3a1850"), gloves=R("#c0a8d0", deep="#4a3060", dark="#9a80b0", light="#e8d8f0"),
        accent=R("#e0c040", deep="#5a4008", dark="#b09020", light="#fff0a0"), metal=R("#e0c040"),
        outline="#1a0030", eye_glow=hexc("#ff60ff"), magic=hexc("#d070ff"),
        feats={"hood": R("#7a30a8", deep="#200040", dark="#5a2080", light="#a860d8"),
               "robe": R("#9040c0", deep="#200040", dark="#6a2898", light="#c070f0")})),
    ("enemy_quenth", states(magia=0.2), dict(
        scale=0.4, frame=(48, 48), build={"head_r": 12.5, "torso": 17, "chest_r": 9.5, "thigh": 11, "shin": 11},
        skin=R("#9098b8", deep="#242a44", dark="#6a7094", light="#c0c6e0"), hair=R("#242a44"),
        top=R("#c86a2a", deep="#4a1a04", dark="#9a4a18", light="#f09a58"),
        bottom=R("#6a3020", deep="#2a0c08", dark="#4a2014", light="#8a4a30"),
        boots=R("#3a3040", deep="#100c14", dark="#2a2230", light="#5a4a60"),
        gloves=R("#9098b8", deep="#242a44", dark="#6a7094", light="#c0c6e0"), accent=R("#f0c040"),
        outline="#10121e", magic=hexc("#30f0d0"),
        feats={"hood": R("#c86a2a", deep="#4a1a04", dark="#9a4a18", light="#f09a58"), "weapon": "staff",
               "haft": R("#8a5a2a"), "blade": R("#30f0d0", deep="#006050", dark="#20b8a0", light="#c0fff0")})),
    ("enemy_wendak", states(), dict(
        scale=0.52, frame=(48, 48), build={"head_r": 9.5, "chest_r": 14.5, "waist_r": 10, "arm_r": 5.6, "hand_r": 6.6,
                                           "torso": 19, "thigh": 11, "shin": 11, "upper_arm": 14, "fore_arm": 14},
        skin=R("#a07850", deep="#3a2410", dark="#7a5834", light="#c8a070"), hair=R("#5a3a20"),
        top=R("#806040", deep="#302010", dark="#604428", light="#a88060"),
        bottom=R("#5a4028", deep="#201408", dark="#40301c", light="#806040"),
        boots=R("#806040", deep="#302010", dark="#604428", light="#a88060"),
        gloves=R("#a07850", deep="#3a2410", dark="#7a5834", light="#c8a070"), accent=R("#3a2a1a"),
        outline="#1c1008", magic=hexc("#ffb040"),
        feats={"bare": True, "fur": R("#5a3a20", deep="#1c1008", dark="#40281a", light="#7a5434"),
               "tusks": True})),
    ("enemy_doctor", states(magia=0.2), dict(
        scale=0.46, frame=(48, 48), build={"head_r": 10.0, "chest_r": 10.5},
        skin=R("#f0c8a8", deep="#7a4a3a", dark="#d0a080", light="#fff0e0"), hair=R("#e8e8f0"),
        top=R("#f0f0f4", deep="#4040a0", dark="#b8bcd8", light="#ffffff"),
        bottom=R("#404870", deep="#101830", dark="#2a3050", light="#606a98"),
        boots=R("#2a2a30"), gloves=R("#a0e0a0", deep="#205020", dark="#70b870", light="#d0ffd0"),
        accent=R("#4040a0", deep="#101040", dark="#303080", light="#7070d0"), outline="#10103a",
        magic=hexc("#a0ffa0"),
        feats={"hairback": True, "goggles": R("#c0a040", deep="#4a3a08", dark="#907020", light="#f0e080"),
               "robe": R("#f0f0f4", deep="#4040a0", dark="#b8bcd8", light="#ffffff"), "weapon": "syringe"})),
    ("enemy_halvex", states(magia=0.5, idle=True), dict(
        scale=0.5, frame=(56, 56), mirror=True, build={"head_r": 9.5},
        skin=R("#2a2a2a"), hair=R("#141414"),
        top=R("#2a2a2a", deep="#080808", dark="#1a1a1a", light="#444444"),
        bottom=R("#222222", deep="#060606", dark="#141414", light="#3a3a3a"),
        boots=R("#1a1a1a", deep="#040404", dark="#101010", light="#333333"),
        gloves=R("#1a1a1a", deep="#040404", dark="#101010", light="#333333"),
        accent=R("#c0ff00", deep="#305000", dark="#80c000", light="#f0ffa0"), metal=R("#c0ff00"),
        outline="#000000", eye_glow=hexc("#c0ff00"), magic=hexc("#c0ff00"), aura=hexc("#90ff00"),
        feats={"mask": R("#2a2a2a", deep="#080808", dark="#1a1a1a", light="#444444"),
               "band": R("#c0ff00", deep="#305000", dark="#80c000", light="#f0ffa0"), "weapon": "sword",
               "blade": R("#d0d8d0", deep="#404840", dark="#98a098", light="#ffffff")})),
    ("enemy_mordak", states(magia=0.5, idle=True, extra=(("transformacao", (2.5, False)),
                                                         ("teletransporte", (0.25, False)))), dict(
        scale=0.5, frame=(56, 56), mirror=True, build={"head_r": 9.5},
        skin=R("#d0b0a0"), hair=R("#100008"),
        top=R("#600010", deep="#1a0004", dark="#40000a", light="#902030"),
        bottom=R("#40000a", deep="#100002", dark="#2a0006", light="#600010"),
        boots=R("#2a0006"), gloves=R("#ffc000", deep="#6a4000", dark="#c08a00", light="#fff080"),
        accent=R("#ffc000", deep="#6a4000", dark="#c08a00", light="#fff080"), metal=R("#ffc000"),
        outline="#100002", eye_glow=hexc("#ffc000"), magic=hexc("#ff3060"), aura=hexc("#ff3060"),
        feats={"hood": R("#700818", deep="#1a0004", dark="#4a0410", light="#a02838"),
               "robe": R("#600010", deep="#1a0004", dark="#40000a", light="#902030"),
               "horns": (3, R("#ffc000", deep="#6a4000", dark="#c08a00", light="#fff080")),
               "cape": R("#2a0006", deep="#0a0002", dark="#1a0004", light="#4a0410")})),
]


def dissolve(cv, f, col, seed=0):
    """Erases the figure by an ordered dither of level f, leaving a few bright motes."""
    out = Canvas(cv.w, cv.h)
    for y in range(cv.h):
        for x in range(cv.w):
            c = cv.c[y * cv.w + x]
            if c is None:
                continue
            # thin horizontal slices stretch as the figure breaks up
            if dither(x + seed, y // 2, f):
                if dither(x * 3 + 1, y + seed, 0.15) and f < 0.95:
                    out.put(x + (2 if (y // 2) % 2 else -2), y, col)
                continue
            out.put(x, y, c)
    return out


def vortex(w, h, cx, cy, r, ph, col_a, col_b, alpha=255):
    """A swirl of two colours (the transformation's dark cocoon)."""
    cv = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            dx, dy = x + 0.5 - cx, (y + 0.5 - cy) * 0.7
            d = math.hypot(dx, dy)
            if d > r:
                continue
            a = math.atan2(dy, dx) + d * 0.35 - ph * 2 * math.pi
            band = math.sin(a * 3)
            col = col_a if band > 0.2 else col_b
            if d > r - 1.5:
                col = with_alpha(col, alpha // 2)
            cv.put(x, y, with_alpha(col, alpha) if col[3] == 255 else col)
    return cv


def humanoid_sheet(name, sts, design):
    en = Boss(design)
    b = en.build
    w, h = en.frame
    ground = h - 1.5
    hip_y = ground - (b.thigh + b.shin) - b.leg_r * 0.6
    base = Pose(x=w * 0.48, y=hip_y, lean=5, extra={"aura": 0.4})
    k = design["scale"] / 1.1
    sh = Sheet(name, w, h)
    for st, (length, loop) in sts.items():
        if st in ("running", "ostrel"):
            poses = boss_motion("running", base, 0.0, k, en.weapon_reach > 0)
            frames = [en.draw(p) for p in poses]
        elif st == "transformacao":
            frames = transformation(en, base)
        elif st == "teletransporte":
            body = en.draw(base.but(face="angry"))
            frames = [dissolve(body, f, en.design["magic"]) for f in (0.15, 0.35, 0.55, 0.75, 0.95)]
        else:
            poses = boss_motion(st, base, 0.0, k, en.weapon_reach > 0)
            if st == "magia" and length >= 0.5:
                poses = [base.but(glow=0.3, face="angry", fs=40, fe=60)] + poses
            frames = [en.draw(p) for p in poses]
        sh.tag(st, frames, durations(length, len(frames)))
    return sh


def transformation(en, base):
    """2.5 s: a crimson cocoon gathers, swirls, and cracks open on the sorcerer."""
    w, h = en.frame
    cx, cy = w / 2, h * 0.58
    out = []
    body = en.draw(base.but(face="angry", glow=0.8, fs=150, fe=10, bs=140, be=20, extra={"aura": 1.0}))
    dark, red = hexc("#1a0004"), hexc("#a01030")
    for i in range(10):
        t = i / 9
        if i < 6:
            r = 6 + 16 * min(1.0, i / 4)
            cv = vortex(w, h, cx, cy, r, i / 6, dark, red)
            if i >= 4:
                # the shape inside shows through as the cocoon thins
                cv = overlay(dissolve(body, 0.8 - 0.15 * (i - 4), hexc("#ffc000")), cv)
        else:
            cv = Canvas(w, h)
            cv.paste(body, 0, 0)
            if i < 8:
                ring = vortex(w, h, cx, cy, 22 + 6 * (i - 6), i / 6, with_alpha(dark, 160), with_alpha(red, 160), 160)
                for y in range(h):
                    for x in range(w):
                        c = ring.c[y * w + x]
                        if c is not None and cv.c[y * w + x] is None and (x + y + i) % 3:
                            cv.put(x, y, c)
        out.append(cv)
    return out


def overlay(top, under):
    cv = Canvas(under.w, under.h)
    cv.paste(under, 0, 0)
    cv.paste(top, 0, 0)
    return cv


# --- creatures --------------------------------------------------------------------------------

class Slime:
    """Zorbo: a green slime that hops along, lunges with a toothy grin, melts when beaten."""

    frame = (48, 48)
    body = R("#60b030", deep="#103000", dark="#3a8a20", light="#a0e060")
    out_col = hexc("#0c2400")

    def draw(self, sq=1.0, dx=0.0, lift=0.0, face="normal", mouth=0.0, melt=0.0):
        w, h = self.frame
        cv = Canvas(w, h)
        ground = h - 2
        rx = 14 * (1 + (1 - sq) * 0.6) * (1 - melt * 0.1)
        ry = 14 * sq * (1 - melt * 0.75)
        cx, cy = w / 2 + dx, ground - ry - lift
        cv.begin(self.body)
        cv.ellipse((cx, cy), rx, ry, self.body, hi=0.3, lo=-0.35)
        # a flat, wobbly base where the slime sits on the ground
        if lift < 0.5:
            cv.ellipse((cx, ground - ry * 0.25), rx * 1.05, ry * 0.3, self.body, flat=2)
        if melt > 0:
            cv.ellipse((cx, ground - 1.5), rx * (1 + melt * 0.5), 2.5, self.body, flat=1)
        cv.no_part()
        # a glint and a few bubbles inside
        cv.ellipse((cx - rx * 0.35, cy - ry * 0.5), 2.2, 1.4 * max(sq, 0.5), hexc("#e8ffd0"), flat=True)
        for bx, by in ((-0.2, 0.3), (0.15, 0.45), (-0.5, 0.1)):
            cv.put(int(cx + bx * rx), int(cy + by * ry), self.body.light)
        ey = cy - ry * 0.15
        ex = cx + rx * 0.45
        if face == "dead":
            for ox in (0, 6):
                for d in (-1, 0, 1):
                    cv.put(int(ex - ox + d), int(ey + d), self.out_col)
                    cv.put(int(ex - ox + d), int(ey - d), self.out_col)
        else:
            for ox in (0, 6):
                if face == "hurt":
                    cv.line((ex - ox - 1, ey - 1), (ex - ox + 1, ey), self.out_col)
                    cv.line((ex - ox - 1, ey + 1), (ex - ox + 1, ey), self.out_col)
                else:
                    cv.ellipse((ex - ox, ey), 2.0, 2.6, hexc("#ffffff"), flat=True)
                    cv.put(int(ex - ox + 1), int(ey), self.out_col)
                    cv.put(int(ex - ox + 1), int(ey + 1), self.out_col)
        if mouth > 0:
            my = cy + ry * 0.35
            cv.poly([(ex - 9, my - 1), (ex + 3, my - 2), (ex + 1, my + 5 * mouth), (ex - 7, my + 4 * mouth)],
                    hexc("#2a0a10"), flat=True)
            for tx in (-7, -4, -1, 2):
                cv.put(int(ex + tx), int(my - 1), hexc("#ffffff"))
                cv.put(int(ex + tx), int(my), hexc("#ffffff"))
        else:
            cv.line((ex - 6, cy + ry * 0.35), (ex - 2, cy + ry * 0.4), self.out_col)
        cv.separate()
        cv.outline(self.out_col)
        return cv

    def sheet(self):
        sh = Sheet("enemy_zorbo", *self.frame)
        run = [self.draw(sq=0.8), self.draw(sq=1.15, lift=3), self.draw(sq=1.05, lift=6, dx=1),
               self.draw(sq=1.1, lift=3, dx=2), self.draw(sq=0.75, dx=2), self.draw(sq=0.9, dx=1)]
        sh.tag("running", run, durations(0.6, len(run)))
        for n in (1, 2, 3):
            lunge = [self.draw(sq=0.7, dx=-2, face="angry"),
                     self.draw(sq=0.9 + 0.1 * n, dx=5 + n, lift=2 * (n - 1), mouth=1.0),
                     self.draw(sq=0.95, dx=3, mouth=0.5)]
            sh.tag("attack%d" % n, lunge, durations(0.3, 3))
        sh.tag("golpe", [self.draw(sq=0.6, dx=-2, face="hurt"), self.draw(sq=0.7, dx=-3, face="hurt"),
                         self.draw(sq=0.9, dx=-1, face="hurt")], durations(0.15, 3))
        sh.tag("dead", [self.draw(sq=0.6, face="dead"), self.draw(sq=0.5, face="dead", melt=0.4),
                        self.draw(sq=0.4, face="dead", melt=0.8), self.draw(sq=0.3, face="dead", melt=1.0)],
               durations(0.4, 4))
        return sh


class Beetle:
    """Ostren: an armoured orange beetle scuttling on six legs, ramming with its horn."""

    frame = (48, 48)
    shell = R("#d08030", deep="#402000", dark="#a05a18", light="#ffb860")
    under = R("#5a3010", deep="#1a0800", dark="#402008", light="#7a4818")
    leg_r = R("#3a2008", deep="#100400", dark="#2a1404", light="#5a3010")
    out_col = hexc("#2a1000")

    def draw(self, ph=0.0, dx=0.0, tilt=0.0, face="normal", horn=0.0, flip=0.0, lift=0.0):
        w, h = self.frame
        cv = Canvas(w, h)
        ground = h - 2
        cx, cy = w / 2 + dx - 2, ground - 12 - lift
        if flip > 0.5:
            # on its back, legs twitching in the air
            cv.begin(self.leg_r)
            for i in range(3):
                x = cx - 8 + i * 8
                cv.capsule((x, cy + 2), (x + 3 * math.sin(ph * 6 + i), cy - 10), 1.2, 1.0, self.leg_r)
            cv.begin(self.under)
            cv.ellipse((cx, cy + 5), 15, 6, self.under)
            cv.begin(self.shell)
            cv.ellipse((cx, cy + 9), 16, 5, self.shell)
            cv.separate()
            cv.outline(self.out_col)
            return cv
        ca, sa = math.cos(math.radians(tilt)), math.sin(math.radians(tilt))

        def rot(x, y):
            return (cx + x * ca - y * sa, cy + x * sa + y * ca)

        cv.begin(self.leg_r.darker())
        for i in range(3):
            hip = rot(-7 + i * 7, 3)
            s = math.sin(ph * 2 * math.pi + i * 2.1 + math.pi)
            cv.capsule(hip, (hip[0] + 3 + 3 * s, ground - 0.5 - max(0, s) * 2), 1.3, 1.0, self.leg_r.darker())
        cv.begin(self.under)
        cv.ellipse(rot(0, 3), 14, 6, self.under)
        # head and horn toward the front
        cv.begin(self.under)
        cv.ellipse(rot(13, 3), 5.5, 5, self.under)
        cv.begin(self.shell)
        hb = rot(15, 0)
        cv.poly([rot(14, 1), rot(22 + horn * 4, -7 - horn * 2), rot(19, 2)], self.shell)
        cv.begin(self.shell)
        cv.ellipse(rot(-1, -2), 15, 9.5, self.shell, hi=0.35)
        cv.no_part()
        # the split between the wing cases and a band of spots
        cv.line(rot(-14, -2), rot(10, -6), self.shell.deep)
        for sx in (-8, -2, 4):
            cv.ellipse(rot(sx, -5), 1.6, 1.2, self.shell.deep, flat=True)
        cv.begin(self.leg_r)
        for i in range(3):
            hip = rot(-6 + i * 7, 4)
            s = math.sin(ph * 2 * math.pi + i * 2.1)
            cv.capsule(hip, (hip[0] + 3 + 3 * s, ground - max(0, s) * 2), 1.4, 1.1, self.leg_r)
        cv.no_part()
        e = rot(15, 2)
        if face == "hurt":
            cv.put(int(e[0]), int(e[1]), hexc("#ffffff"))
            cv.put(int(e[0]) + 1, int(e[1]) + 1, hexc("#ffffff"))
        else:
            cv.put(int(e[0]), int(e[1]), hexc("#fff0a0"))
            cv.put(int(e[0]) + 1, int(e[1]), hexc("#ff3010") if face == "angry" else hexc("#201000"))
        cv.separate()
        cv.outline(self.out_col)
        return cv

    def sheet(self):
        sh = Sheet("enemy_ostren", *self.frame)
        sh.tag("running", [self.draw(ph=i / 4, lift=0.6 * (i % 2)) for i in range(4)], durations(0.6, 4))
        for n in (1, 2, 3):
            fr = [self.draw(ph=0.2, dx=-3, tilt=8, face="angry"),
                  self.draw(ph=0.5, dx=4 + n, tilt=-10 - 4 * n, face="angry", horn=1.0),
                  self.draw(ph=0.7, dx=2, tilt=-4, face="angry", horn=0.5)]
            sh.tag("attack%d" % n, fr, durations(0.3, 3))
        sh.tag("golpe", [self.draw(dx=-3, tilt=12, face="hurt"), self.draw(dx=-4, tilt=16, face="hurt", lift=2),
                         self.draw(dx=-1, tilt=5, face="hurt")], durations(0.15, 3))
        sh.tag("dead", [self.draw(dx=-2, tilt=25, face="hurt", lift=3), self.draw(flip=1, ph=0.2),
                        self.draw(flip=1, ph=0.5), self.draw(flip=1, ph=0.0)], durations(0.4, 4))
        return sh


class Spirit:
    """Nesmir: a floating blue spirit with a wavering tail, casting water magic."""

    frame = (48, 48)
    body = R("#3050c0", deep="#0a1450", dark="#2038a0", light="#6a90ff")
    glow = hexc("#a0b0ff")
    out_col = hexc("#060c38")

    def draw(self, ph=0.0, dx=0.0, bob=0.0, face="normal", cast=0.0, fade=0.0, lean=0.0):
        w, h = self.frame
        cv = Canvas(w, h)
        cx, cy = w / 2 + dx, 19 + bob
        cv.begin(self.body)
        # the tail: a wavy cone trailing down and back
        pts_l, pts_r = [], []
        for i in range(8):
            t = i / 7
            x = cx - 2 - 8 * t - lean * t * 6 + 2.5 * math.sin(ph * 2 * math.pi + t * 5)
            y = cy + 6 + 17 * t
            r = 9 * (1 - t) + 0.8
            pts_l.append((x - r, y))
            pts_r.append((x + r, y))
        cv.poly(pts_l + pts_r[::-1], self.body)
        cv.begin(self.body)
        cv.ellipse((cx, cy), 10.5, 10, self.body, hi=0.3)
        # little arms
        cv.begin(self.body.darker())
        reach = cast * 6
        cv.capsule((cx + 4, cy + 5), (cx + 10 + reach, cy + 7 - reach * 0.6), 2.0, 1.6, self.body.darker())
        cv.no_part()
        # a crest of three fins
        for k, (u, v) in enumerate(((-6, -7), (-1, -10), (4, -9))):
            cv.poly([(cx + u - 2, cy + v + 3), (cx + u - 4 - k, cy + v - 4), (cx + u + 2, cy + v + 2)], self.body.light
                    if k == 1 else self.body.mid, flat=True)
        ex, ey = cx + 4, cy - 1
        if face == "dead":
            cv.line((ex - 1, ey - 1), (ex + 1, ey + 1), self.out_col)
            cv.line((ex - 1, ey + 1), (ex + 1, ey - 1), self.out_col)
        elif face == "hurt":
            cv.line((ex - 1, ey), (ex + 2, ey), hexc("#ffffff"))
        else:
            cv.ellipse((ex, ey), 2.2, 3.0, hexc("#e8f0ff"), flat=True)
            cv.put(int(ex + 1), int(ey), hexc("#0a1030"))
            cv.put(int(ex + 1), int(ey + 1), hexc("#0a1030"))
            cv.ellipse((ex + 5, ey + 0.5), 1.3, 2.0, hexc("#e8f0ff"), flat=True)
        if face in ("angry", "shout"):
            cv.line((ex - 2, ey - 4), (ex + 2, ey - 2), self.out_col)
        if face == "shout":
            cv.ellipse((ex + 2, ey + 5), 1.8, 1.5, hexc("#0a1030"), flat=True)
        cv.separate()
        cv.outline(self.out_col)
        if cast > 0:
            c = (cx + 13 + reach, cy + 4 - reach * 0.6)
            cv.glow(c, 3 + 4 * cast, with_alpha(self.glow, 200), 3)
            cv.disc(c, 1 + 1.5 * cast, hexc("#ffffff"))
        if fade > 0:
            cv = dissolve(cv, fade, self.glow)
        return cv

    def sheet(self):
        sh = Sheet("enemy_nesmir", *self.frame)
        sh.tag("running", [self.draw(ph=i / 4, bob=1.5 * math.sin(i / 4 * 2 * math.pi), lean=0.3) for i in range(4)],
               durations(0.6, 4))
        for n in (1, 2, 3):
            fr = [self.draw(ph=0.1, dx=-3, face="angry", lean=-0.5),
                  self.draw(ph=0.4, dx=4 + n, face="shout", lean=1.0 + 0.2 * n, bob=-n),
                  self.draw(ph=0.7, dx=2, face="angry", lean=0.6)]
            sh.tag("attack%d" % n, fr, durations(0.3, 3))
        sh.tag("golpe", [self.draw(dx=-3, face="hurt", lean=-0.8), self.draw(dx=-4, face="hurt", lean=-1.0, bob=-1),
                         self.draw(dx=-1, face="hurt", lean=-0.3)], durations(0.15, 3))
        sh.tag("dead", [self.draw(face="dead", lean=-0.6), self.draw(face="dead", fade=0.35, bob=2),
                        self.draw(face="dead", fade=0.65, bob=4), self.draw(face="dead", fade=0.9, bob=6)],
               durations(0.4, 4))
        sh.tag("magia", [self.draw(face="angry", cast=0.3), self.draw(face="shout", cast=1.0, lean=0.4),
                         self.draw(face="angry", cast=0.4, lean=0.2)], durations(0.2, 3))
        return sh


def sheets():
    for name, sts, design in HUMANOIDS:
        yield humanoid_sheet(name, sts, design)
    yield Slime().sheet()
    yield Beetle().sheet()
    yield Spirit().sheet()
