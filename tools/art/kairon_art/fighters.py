"""The player's fighters: the teal story form of the story campaign, the ink-and-rose super form of the
duels, and the sage keyboard test fighter. All face +x in their own frame."""

import math

from .kit import Ramp, hexc, with_alpha, durations, shift, mix
from .rig import Build, Humanoid, Pose, add
from .sheet import Sheet


def local(j, u, v):
    """A point in the head's own frame: u toward the face, v up, in px."""
    hu = j.head_up
    fwd = (-hu[1], hu[0])
    return (j.head[0] + fwd[0] * u + hu[0] * v, j.head[1] + fwd[1] * u + hu[1] * v)


def spikes(cv, j, ramp, pts):
    cv.poly([local(j, u, v) for (u, v) in pts], ramp)


class Fighter(Humanoid):
    """Shared by the fighters: the face and build, a rounded crop of hair with a fringe swept
    over the brow, a long braid from the nape and a coat whose tail hangs behind the knees.
    The braid and the coat tail carry the motion (they stream when running, hang at rest) and
    make the silhouette Kairon's own at phone size."""

    frame = (48, 48)
    braid = None  # ramp; None: no braid
    braid_len = 13.0
    braid_w = 1.5
    braid_lift = 0.0  # 0 hangs and streams; 1 floats upward (the super form's charge)
    coat = None  # ramp of the coat tail; None: no tail
    coat_len = 9.0
    hair_back = [(-5.8, 3.0), (-6.6, -0.5), (-5.6, -3.8), (-2.5, -3.2), (0, 2)]
    hair_top = [(-6.0, 0.5), (-6.4, 3.8), (-4.2, 6.4), (-0.8, 7.2), (2.6, 6.8), (5.2, 5.0), (6.4, 2.2),
                (4.6, 3.0), (3.2, 1.8), (1.4, 3.4), (-2.0, 3.2), (-4.2, 1.0)]

    def back_extras(self, cv, j, p):
        smear(cv, self, j, p)
        wind = p.extra.get("wind", 0.0)
        flow = p.extra.get("flow", 1.0)  # 1 = streams straight back, 0 = hangs
        if self.coat is not None:
            self.coat_tail(cv, j, wind, flow)
        if self.braid is not None:
            self.draw_braid(cv, j, wind, flow, p.extra.get("aura", 0.0))

    def coat_tail(self, cv, j, wind, flow):
        # a flap from the back of the hips to behind the knees; flares back in the run
        b = self.build
        back = (-j.up[1] * -1, j.up[0] * -1)  # toward -x along the body's side
        top0 = add(add(j.hip, j.up, 1.5), (-1, 0), b.waist_r * 0.6)
        top1 = add(add(j.hip, j.up, 1.5), (-1, 0), -b.waist_r * 0.2)
        ln = self.coat_len
        sway = 1.2 * math.sin(wind * 2 * math.pi)
        ang = math.radians(8 + 50 * flow + 6 * math.sin(wind * 2 * math.pi))
        tip = (top0[0] - math.sin(ang) * ln + sway * 0.3, top0[1] + math.cos(ang) * ln)
        tip2 = (tip[0] + 3.0 + sway * 0.5, tip[1] + 0.6)
        del back
        cv.begin(self.coat)
        cv.poly([top1, top0, (tip[0] - 0.6, tip[1] - 1.0), tip, tip2], self.coat)

    def draw_braid(self, cv, j, wind, flow, charge):
        base = self.local_pt(j, -self.build.head_r * 0.95, -self.build.head_r * 0.25)
        lift = max(self.braid_lift * charge, 0.0)
        n = 6
        prev = base
        for i in range(1, n + 1):
            t = i / n
            # hangs down the back at rest, streams behind in the run, rises when charged
            hang = math.radians(18 + 62 * flow + 95 * lift)
            wav = 0.35 * math.sin(wind * 2 * math.pi + t * 4.0) * t
            ang = hang + wav
            x = base[0] - math.sin(ang) * self.braid_len * t
            y = base[1] + math.cos(ang) * self.braid_len * t + (1 - flow) * (1 - lift) * 2 * t * t
            pt = (x, y)
            w = self.braid_w * (1.0 - 0.3 * t)
            ramp = self.braid if i % 2 else self.braid.darker()
            cv.begin(ramp)
            cv.capsule(prev, pt, w, w * 0.9, ramp)
            prev = pt
        # the bead that ties it off
        cv.begin(self.bead)
        cv.ellipse(prev, self.braid_w * 1.1, self.braid_w * 1.1, self.bead)

    def local_pt(self, j, u, v):
        return local(j, u, v)

    def head_hair(self, cv, j, p, front):
        cv.begin(self.hair)
        if not front:
            spikes(cv, j, self.hair, self.hair_back)
        else:
            spikes(cv, j, self.hair, self.hair_top)
            self.headband(cv, j, p)

    def headband(self, cv, j, p):
        pass

    def torso_extras(self, cv, j, p):
        b = self.build
        # the sash, wound twice round the waist
        c0 = add(j.hip, j.up, 2.4)
        side = (-j.up[1], j.up[0])
        cv.begin(self.accent)
        cv.capsule(add(c0, side, -b.waist_r * 1.05), add(c0, side, b.waist_r * 0.95), 1.3, 1.3, self.accent)
        # the standing collar, high at the back of the neck
        c1 = add(j.neck, j.up, -1.2)
        cv.begin(self.trim)
        cv.capsule(add(c1, side, -b.chest_r * 0.55), add(add(c1, side, b.chest_r * 0.1), j.up, 1.6), 1.1, 0.8,
                   self.trim)
        # the coat's wrap: a diagonal edge from the collar to the sash on the chest
        cv.capsule(add(c1, side, b.chest_r * 0.45), add(c0, side, b.waist_r * 0.2), 0.55, 0.55, self.trim, flat=1)

    def setup(self):
        self.trim = self.accent

    def after(self, cv, j, p):
        if p.glow > 0:
            hd = j.f_hand
            c = add(hd, j.f_arm_dir, 3.0)
            cv.glow(c, 2.5 + 4.0 * p.glow, with_alpha(self.magic_col, 200), 3)
            cv.disc(c, 1.0 + 1.6 * p.glow, hexc("#ffffff"))


class BlueKairon(Fighter):
    """The story form: aubergine hair, a teal wrap coat with a long tail, an ochre sash,
    charcoal trousers, cream hand wraps."""

    def setup(self):
        self.skin = Ramp("#e8b48c", deep="#7a4030", dark="#c88a66", light="#ffd8bc")
        self.hair = Ramp("#5a2850", deep="#1e0a1c", dark="#3e1838", light="#8a4478")
        self.braid = self.hair
        self.bead = Ramp("#d89a2a", deep="#5a3a08", dark="#a87018", light="#ffd070")
        self.top = Ramp("#1f8a7a", deep="#06302c", dark="#14625a", light="#52c4ac")
        self.coat = self.top.darker()
        self.bottom = Ramp("#3a3e48", deep="#10121a", dark="#262a34", light="#5a606c")
        self.boots = Ramp("#4a3a2e", deep="#140c08", dark="#32261c", light="#6e5844")
        self.gloves = Ramp("#e8dcc0", deep="#6a5c44", dark="#b8a888", light="#fff6e0")
        self.accent = Ramp("#d89a2a", deep="#5a3a08", dark="#a87018", light="#ffd070")
        self.trim = Ramp("#e8dcc0", deep="#6a5c44", dark="#b8a888", light="#fff6e0")
        self.outline_col = hexc("#0c1a1c")
        self.magic_col = hexc("#60ffd0")


class SuperKairon(Fighter):
    """The duel form, the story form powered up: the hair burns ash-white, the coat turns
    ink-violet edged in rose, the sash and wraps glow; a rose flame rims the body and the
    braid rises while it charges."""

    frame = (72, 64)
    build = Build(head_r=6.5, neck=1.2, torso=14.0, chest_r=6.6, waist_r=4.6, upper_arm=7.5, fore_arm=7.0,
                  arm_r=2.6, hand_r=2.8, thigh=9.5, shin=9.5, leg_r=3.0, foot=4.4, shoulder_drop=2.2)
    braid_len = 17.0
    braid_w = 1.9
    braid_lift = 1.0
    coat_len = 11.5
    hair_back = [(-6.8, 3.4), (-7.8, -0.6), (-6.6, -4.4), (-3.0, -3.8), (0, 2)]
    hair_top = [(-7.0, 0.6), (-7.5, 4.4), (-5.0, 7.5), (-1.0, 8.5), (3.0, 8.0), (6.1, 5.9), (7.5, 2.6),
                (5.4, 3.5), (3.8, 2.1), (1.6, 4.0), (-2.4, 3.8), (-5.0, 1.2)]

    def setup(self):
        self.skin = Ramp("#ecbc94", deep="#7a4030", dark="#cc9270", light="#ffe2c8")
        self.hair = Ramp("#ece4f2", deep="#6a5a80", dark="#bcaed0", light="#ffffff")
        self.braid = self.hair
        self.bead = Ramp("#ff6f9a", deep="#6a0a30", dark="#d03a6a", light="#ffc0d4")
        self.top = Ramp("#3b2466", deep="#0e0620", dark="#281646", light="#6a4aa0")
        self.coat = Ramp("#ff6f9a", deep="#6a0a30", dark="#d03a6a", light="#ffc0d4")
        self.bottom = Ramp("#241a3a", deep="#080410", dark="#181028", light="#3e3060")
        self.boots = Ramp("#1a1428", deep="#04020a", dark="#100c1a", light="#342a4a")
        self.gloves = Ramp("#ffd6e2", deep="#8a4a60", dark="#e8a8bc", light="#ffffff")
        self.accent = Ramp("#ff6f9a", deep="#6a0a30", dark="#d03a6a", light="#ffc0d4")
        self.trim = Ramp("#ffd6e2", deep="#8a4a60", dark="#e8a8bc", light="#ffffff")
        self.outline_col = hexc("#14081e")
        self.magic_col = hexc("#ff9ac4")
        self.aura = hexc("#ff7ab0")

    def before_outline(self, cv, j, p):
        a = p.extra.get("aura", 0.0)
        if a > 0:
            aura(cv, self.aura, a, p.extra.get("wind", 0.0))


class TestFighter(Fighter):
    """The keyboard test fighter: a sage training suit, a close crop and a red headband."""

    hair_top = [(-6, 1.5), (-6.0, 5.0), (-2.5, 6.6), (2.5, 6.6), (6.0, 4.5), (6.0, 1.5), (3.0, 3.0), (-2, 3.0)]
    hair_back = [(-5.8, 3.0), (-6.2, -1.0), (-4.5, -2.6), (0, 2)]

    def setup(self):
        self.skin = Ramp("#c88a5a", deep="#5a2a14", dark="#a06a40", light="#e8b080")
        self.hair = Ramp("#2a1a10", deep="#0a0504", dark="#1a0f08", light="#4a3020")
        self.top = Ramp("#7a9a70", deep="#1e3020", dark="#5a7a54", light="#a8c8a0")
        self.bottom = Ramp("#5a6a52", deep="#182018", dark="#44523e", light="#7e9276")
        self.boots = Ramp("#3a2a20", deep="#100804", dark="#2a1a10", light="#5a4030")
        self.gloves = Ramp("#e8e0d0", deep="#6a6050", dark="#b8ae98", light="#ffffff")
        self.accent = Ramp("#3a3a3a", deep="#000000", dark="#202020", light="#5a5a5a")
        self.trim = Ramp("#f0e0c0", deep="#806a40", dark="#c8b890", light="#ffffff")
        self.band = Ramp("#d02020", deep="#500808", dark="#981818", light="#ff6050")
        self.outline_col = hexc("#10180c")
        self.magic_col = hexc("#ffd040")

    def headband(self, cv, j, p):
        cv.begin(self.band)
        spikes(cv, j, self.band, [(-6.2, 4.4), (5.6, 5.0), (6.0, 3.3), (-6.2, 2.8)])
        # the knot's tails flutter behind
        wind = p.extra.get("wind", 0.0)
        k = local(j, -6.0, 3.6)
        t1 = (k[0] - 6, k[1] + 1 + 1.5 * math.sin(wind * 6.283))
        t2 = (k[0] - 5, k[1] + 3 + 1.5 * math.sin(wind * 6.283 + 1.5))
        cv.poly([k, t1, (t1[0] + 1, t1[1] + 1.5), (k[0], k[1] + 1.2)], self.band, flat=2)
        cv.poly([(k[0], k[1] + 0.8), t2, (t2[0] + 1, t2[1] + 1.5), (k[0], k[1] + 2)], self.band, flat=1)


def aura(cv, col, a, ph):
    """A rim of translucent flame around the silhouette, licking upward."""
    w, h = cv.w, cv.h
    solid = [c is not None and c[3] == 255 for c in cv.c]
    ring = set()
    for y in range(h):
        for x in range(w):
            if solid[y * w + x]:
                continue
            for ox, oy in ((2, 0), (-2, 0), (0, 2), (0, -2), (1, 1), (-1, 1), (1, -1), (-1, -1), (0, 3)):
                nx, ny = x + ox, y + oy
                if 0 <= nx < w and 0 <= ny < h and solid[ny * w + nx]:
                    ring.add((x, y))
                    break
    for (x, y) in sorted(ring):
        cv.put(x, y, with_alpha(col, int(110 * a)))
    # tongues rising from the top of the silhouette
    tops = {}
    for y in range(h):
        for x in range(w):
            if solid[y * w + x] and x not in tops:
                tops[x] = y
    for x, y in sorted(tops.items()):
        k = (x * 7 + int(ph * 8) * 3) % 5
        if k < 2:
            ln = int((3 + (x * 13 + int(ph * 8) * 5) % 5) * a)
            for d in range(1, ln + 1):
                cv.put(x, y - d - 1, with_alpha(col, int(150 * a * (1 - d / (ln + 1)))))


def smear(cv, ch, j, p):
    """The motion smear of a strike: a band along the arc the fist, foot or blade tip swept
    since the wind-up, found by easing the pose from the wind-up into the hit. Drawn behind
    the body, widest and most opaque at the hit."""
    prev = p.extra.get("smear")
    if prev is None:
        return
    from dataclasses import fields
    from .rig import solve
    start, key = prev
    col = p.extra.get("smear_col", getattr(ch, "smear_col", hexc("#ffffff")))
    r = ch.build.hand_r
    n = 10
    pts = []
    for i in range(n + 1):
        t = i / n
        kw = {}
        for fd in fields(p):
            a, b = getattr(start, fd.name), getattr(p, fd.name)
            if isinstance(a, (int, float)) and not isinstance(a, bool):
                kw[fd.name] = a + (b - a) * t
        q = p.but(**kw)
        jq = solve(ch.build, q)
        pts.append(key_point(ch, jq, key))
    for i in range(n):
        t = (i + 1) / n
        if t < 0.3:
            continue
        w = r * (0.35 + 0.75 * t)
        cv.capsule(pts[i], pts[i + 1], w * 0.9, w, Ramp_flat(with_alpha(col, int(60 + 150 * t))), flat=2)


class Ramp_flat:
    """A single colour posing as a ramp (for flat translucent shapes)."""

    def __init__(self, col):
        self.mid = self.dark = self.deep = self.light = col

    def tone(self, k):
        return self.mid


def key_point(ch, j, key):
    if key == "weapon":
        d = j.f_arm_dir
        return add(add(j.f_hand, d, 0.8), (d[1], -d[0]), getattr(ch, "weapon_reach", 20.0))
    return getattr(j, key)


# --- motion ---------------------------------------------------------------------------------

def stand(x, y, s=1.0):
    return Pose(x=x, y=y)


def idle_cycle(base, n, breath=0.8):
    out = []
    for i in range(n):
        ph = i / n
        s = math.sin(ph * 2 * math.pi)
        out.append(base.but(y=base.y + breath * (0.5 - 0.5 * math.cos(ph * 2 * math.pi)),
                            fs=base.fs + 3 * s, bs=base.bs - 3 * s, fe=base.fe + 4 * s, be=base.be + 4 * s,
                            head=-2 * s, extra={**base.extra, "wind": ph, "flow": 0.35}))
    return out


def run_cycle(base, n, stride=38, lean=14, bob=1.6, arms=45, back=False):
    out = []
    for i in range(n):
        ph = i / n
        a = math.sin(ph * 2 * math.pi)
        c = math.cos(ph * 2 * math.pi)
        sgn = -1 if back else 1
        fh = stride * a
        bh = -stride * a
        # the knee folds most while the leg swings forward under the body
        fk = 10 + 55 * max(0.0, c) ** 1.5 if True else 0
        bk = 10 + 55 * max(0.0, -c) ** 1.5
        out.append(base.but(
            y=base.y - bob * abs(math.cos(ph * 2 * math.pi)) + bob * 0.5,
            lean=(lean if not back else -6),
            fh=fh, fk=fk, bh=bh, bk=bk,
            fs=-arms * a * sgn + (10 if not back else 0), fe=70 + 15 * a, bs=arms * a * sgn, be=70 - 15 * a,
            head=-lean * 0.4 if not back else 4,
            extra={**base.extra, "wind": ph, "flow": 1.0 if not back else 0.6}))
    return out


def fighter_sheet(name, ch, base, states, hurt_push=3):
    """Frames for every state the fighter's animator lists: name -> (length s, loop)."""
    sh = Sheet(name, *ch.frame)
    for st, (length, loop) in states.items():
        poses = motion(st, base, ch)
        sh.tag(st, [ch.draw(p) for p in poses], durations(length, len(poses)))
    return sh


def motion(st, base, ch):
    b = base
    if st == "idle":
        return idle_cycle(b.but(fs=10, fe=35, bs=-14, be=30), 4)
    if st in ("run", "running"):
        return run_cycle(b, 6)
    if st == "runback":
        # backing away while facing the enemy: short steps, guard up, body upright
        out = []
        for i in range(4):
            ph = i / 4
            a = math.sin(ph * 2 * math.pi)
            c = math.cos(ph * 2 * math.pi)
            out.append(b.but(y=b.y - 0.8 * abs(c) + 0.4, lean=-4, fh=-18 * a, fk=8 + 25 * max(0, -c), bh=18 * a,
                             bk=8 + 25 * max(0, c), fs=70, fe=80, bs=40, be=90, face="angry",
                             extra={**b.extra, "wind": ph, "flow": 0.6}))
        return out
    if st == "air":
        # falling: limbs spread, scarf streaming up
        out = []
        for i in range(4):
            ph = i / 4
            s = math.sin(ph * 2 * math.pi)
            out.append(b.but(y=b.y - 3, lean=6, fh=25, fk=50 + 6 * s, bh=-15, bk=30 - 6 * s, fs=70 + 8 * s, fe=35,
                             bs=-60 - 8 * s, be=20, extra={**b.extra, "wind": ph, "flow": 0.9}))
        return out
    if st == "jump":
        if ch.jump_loops:
            out = []
            for i in range(4):
                ph = i / 4
                s = math.sin(ph * 2 * math.pi)
                out.append(b.but(y=b.y - 4 + s * 0.8, lean=10, fh=55 + 5 * s, fk=80, bh=10, bk=60 + 5 * s,
                                 fs=55 + 6 * s, fe=70, bs=150 - 6 * s, be=20, head=-8,
                                 extra={**b.extra, "wind": ph, "flow": 1.0}))
            return out
        # take-off: crouch (anticipation), spring, tuck
        return [
            b.but(y=b.y + 4, lean=18, fh=35, fk=70, bh=5, bk=60, fs=-30, fe=40, bs=-50, be=30, face="angry"),
            b.but(y=b.y - 3, lean=4, fh=10, fk=10, bh=-10, bk=15, fs=-20, fe=30, bs=165, be=10, extra={**b.extra, "wind": 0.3}),
            b.but(y=b.y - 5, lean=8, fh=60, fk=85, bh=20, bk=70, fs=60, fe=60, bs=140, be=30, extra={**b.extra, "wind": 0.6}),
            b.but(y=b.y - 5, lean=10, fh=70, fk=95, bh=30, bk=90, fs=70, fe=70, bs=100, be=50, extra={**b.extra, "wind": 0.9}),
        ][:ch.jump_frames]
    if st == "hurt":
        return [
            b.but(x=b.x - 2, lean=-16, head=-14, fs=-40, fe=60, bs=-60, be=40, fh=20, fk=20, bh=-15, bk=10, face="hurt",
                  extra={**b.extra, "flow": 0.8}),
            b.but(x=b.x - 3, lean=-22, head=-18, fs=-60, fe=70, bs=-70, be=50, fh=25, fk=25, bh=-20, bk=15, face="hurt",
                  extra={**b.extra, "flow": 0.9, "wind": 0.3}),
            b.but(x=b.x - 1, lean=-6, head=-6, fs=10, fe=60, bs=-20, be=40, fh=12, fk=15, bh=-10, bk=10, face="closed",
                  extra={**b.extra, "flow": 0.5, "wind": 0.6}),
        ]
    if st in ("magia_right", "magia_left"):
        # wind-up with the hand drawn back, the palm thrust out with the bolt, the follow-through
        two = st == "magia_left"
        return [
            b.but(lean=-4, fs=-50, fe=100, bs=30 if two else -30, be=90, fh=14, fk=12, bh=-14, bk=8, face="angry", glow=0.3),
            b.but(x=b.x + 1, lean=12, fs=92, fe=0, bs=80 if two else -50, be=10 if two else 40, fh=24, fk=14, bh=-22,
                  bk=6, face="shout", fist=False, glow=1.0),
            b.but(x=b.x + 1, lean=8, fs=85, fe=10, bs=60 if two else -40, be=30, fh=20, fk=12, bh=-18, bk=6, face="angry",
                  fist=False, glow=0.4),
        ]
    if st == "magia":
        # charge (both hands gathering at the hip), then the thrust that throws the energy ball
        return [
            b.but(y=b.y + 2, lean=-6, fs=-70, fe=110, bs=-60, be=120, fh=25, fk=40, bh=-25, bk=20, face="angry", glow=0.3,
                  extra={**b.extra, "aura": 0.6}),
            b.but(y=b.y + 2, lean=-8, fs=-80, fe=115, bs=-70, be=120, fh=28, fk=45, bh=-28, bk=22, face="shout", glow=0.7,
                  extra={**b.extra, "aura": 1.0, "wind": 0.33}),
            b.but(y=b.y + 2, lean=-8, fs=-80, fe=115, bs=-70, be=120, fh=28, fk=45, bh=-28, bk=22, face="shout", glow=1.0,
                  extra={**b.extra, "aura": 1.0, "wind": 0.66}),
            b.but(x=b.x + 2, y=b.y + 1, lean=14, fs=90, fe=0, bs=84, be=6, fh=30, fk=25, bh=-30, bk=5, face="shout",
                  fist=False, glow=1.0, extra={**b.extra, "aura": 0.8}),
            b.but(x=b.x + 2, y=b.y + 1, lean=10, fs=88, fe=5, bs=70, be=20, fh=28, fk=22, bh=-28, bk=5, face="angry",
                  fist=False, glow=0.3, extra={**b.extra, "aura": 0.3}),
            b.but(x=b.x + 1, lean=6, fs=40, fe=40, bs=10, be=40, fh=16, fk=12, bh=-16, bk=6, face="angry"),
        ]
    if st.startswith("attack"):
        return strike(int(st[6:]), b)
    raise KeyError(st)


def strike(n, b):
    """Four strikes of 0.2 s: wind-up, hit (with its smear), follow-through, recovery."""
    fr = _strike(n, b)
    key = "f_ankle" if n == 3 else ("b_hand" if n == 2 else "f_hand")
    fr[1] = fr[1].but(extra={**fr[1].extra, "smear": (fr[0], key)})
    return fr


def _strike(n, b):
    if n == 1:  # straight punch
        return [
            b.but(x=b.x - 1, lean=-2, fs=-30, fe=120, bs=40, be=80, fh=18, fk=15, bh=-18, bk=8, face="angry"),
            b.but(x=b.x + 3, lean=16, fs=90, fe=0, bs=-30, be=90, fh=32, fk=18, bh=-28, bk=4, face="shout"),
            b.but(x=b.x + 3, lean=14, fs=86, fe=6, bs=-24, be=90, fh=30, fk=18, bh=-26, bk=4, face="angry"),
            b.but(x=b.x + 1, lean=6, fs=40, fe=70, bs=20, be=80, fh=18, fk=12, bh=-18, bk=6, face="angry"),
        ]
    if n == 2:  # back-hand hook
        return [
            b.but(x=b.x - 1, lean=-6, fs=-20, fe=60, bs=-80, be=60, fh=14, fk=14, bh=-18, bk=10, face="angry"),
            b.but(x=b.x + 2, lean=18, fs=-50, fe=40, bs=95, be=10, fh=30, fk=20, bh=-30, bk=4, face="shout"),
            b.but(x=b.x + 3, lean=20, fs=-60, fe=40, bs=110, be=30, fh=30, fk=20, bh=-30, bk=4, face="angry"),
            b.but(x=b.x + 1, lean=8, fs=20, fe=70, bs=30, be=80, fh=18, fk=12, bh=-18, bk=6, face="angry"),
        ]
    if n == 3:  # rising kick
        return [
            b.but(y=b.y + 1, lean=-8, fs=60, fe=60, bs=-30, be=60, fh=30, fk=90, bh=-6, bk=6, face="angry"),
            b.but(y=b.y, lean=-22, fs=40, fe=40, bs=-60, be=40, fh=100, fk=0, bh=-10, bk=4, face="shout"),
            b.but(y=b.y, lean=-20, fs=30, fe=50, bs=-70, be=40, fh=110, fk=10, bh=-10, bk=4, face="angry"),
            b.but(y=b.y + 1, lean=-4, fs=40, fe=70, bs=-20, be=60, fh=40, fk=60, bh=-10, bk=6, face="angry"),
        ]
    # uppercut
    return [
        b.but(y=b.y + 3, lean=10, fs=-20, fe=140, bs=30, be=80, fh=30, fk=45, bh=-20, bk=30, face="angry"),
        b.but(y=b.y - 2, lean=-6, fs=128, fe=22, bs=-20, be=80, fh=10, fk=5, bh=-20, bk=10, face="shout"),
        b.but(y=b.y - 2, lean=-8, fs=132, fe=26, bs=-30, be=80, fh=8, fk=5, bh=-22, bk=10, face="angry"),
        b.but(y=b.y, lean=2, fs=60, fe=70, bs=10, be=70, fh=15, fk=12, bh=-15, bk=6, face="angry"),
    ]


def sheets():
    blue = BlueKairon()
    blue.jump_loops, blue.jump_frames = True, 4
    blue_states = {"idle": (1.0, True), "run": (0.4, True), "jump": (0.5, True), "hurt": (0.2, False),
                   "magia_left": (0.1, False), "magia_right": (0.1, False)}
    yield fighter_sheet("story_kairon", blue, Pose(x=23, y=29.5, extra={}), blue_states)

    sup = SuperKairon()
    sup.jump_loops, sup.jump_frames = False, 4
    sup_states = {"idle": (1.0, True), "running": (0.4, True), "runback": (0.4, True), "jump": (0.6, False),
                  "magia": (0.6, False), "hurt": (0.2, False), "attack1": (0.2, False), "attack2": (0.2, False),
                  "attack3": (0.2, False), "attack4": (0.2, False)}
    yield fighter_sheet("super_kairon", sup, Pose(x=34, y=61 - 19 - 3.0, extra={"aura": 0.6}), sup_states)

    test = TestFighter()
    test.jump_loops, test.jump_frames = False, 3
    test_states = {"idle": (1.0, True), "run": (0.4, True), "air": (0.5, True), "jump": (0.2, False)}
    yield fighter_sheet("test_fighter", test, Pose(x=23, y=29.5, extra={}), test_states)
    yield transformation_sheet()


def transformation_sheet():
    """The transformation's "intro" (3 s): the blue form gathers a storm of light, flares
    white, and stands up ash-haired and rose-lit in the super form."""
    from .kit import Canvas
    blue, sup = BlueKairon(), SuperKairon()
    w, h = sup.frame
    frames = []
    for i in range(12):
        cv = Canvas(w, h)
        if i < 5:
            p = Pose(x=23, y=29.5 + (1 if i % 2 else 0), lean=-4, fs=-40, fe=100, bs=-50, be=110, fh=25, fk=35,
                     bh=-25, bk=20, face="shout" if i > 1 else "angry", extra={"wind": i / 4, "flow": 0.9})
            body = blue.draw(p)
            aura(body, hexc("#80ffd8"), 0.35 + 0.15 * i, i / 4)
            cv.paste(body, (w - 48) // 2, h - 48)
        elif i < 7:
            p = Pose(x=34, y=61 - 19 - 3.0, lean=-6, fs=150, fe=10, bs=140, be=20, face="shout",
                     extra={"aura": 1.0, "wind": i / 4})
            body = sup.draw(p)
            # the flare: everything but the outline burns white
            body.map(lambda c, x, y: c if c[3] < 255 or c == sup.outline_col else
                     (hexc("#ffffff") if (x + y + i) % 3 else hexc("#ffd0e4")))
            cv.paste(body, 0, 0)
        else:
            p = Pose(x=34, y=61 - 19 - 3.0 + (0 if i % 2 else 0.6), lean=4, fs=20, fe=60, bs=-14, be=50,
                     face="angry", extra={"aura": 1.0 - 0.1 * (i - 7), "wind": i / 4})
            cv.paste(sup.draw(p), 0, 0)
        frames.append(cv)
    sh = Sheet("transformation", w, h)
    sh.tag("intro", frames, durations(3.0, len(frames)))
    return sh
