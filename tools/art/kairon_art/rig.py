"""A side-view humanoid rig: a pose is a handful of angles, forward kinematics turns it into
joint positions, and `Humanoid.draw` paints the body part by part (far limbs first, in a
darker ramp). Characters subclass Humanoid for their palette, proportions and extras.

Angles are degrees. Limb angles are measured from straight down, positive toward the facing
side (+x): an arm at 90 points forward, at 180 straight up. The knee bends the shin back, the
elbow bends the forearm forward. `lean` tilts the torso forward."""

import math
from dataclasses import dataclass, field, replace

from .kit import Canvas, Ramp, hexc


def down(a):
    r = math.radians(a)
    return (math.sin(r), math.cos(r))


def add(p, v, k=1.0):
    return (p[0] + v[0] * k, p[1] + v[1] * k)


@dataclass
class Pose:
    x: float = 0.0  # hip centre, px
    y: float = 0.0
    lean: float = 4.0
    head: float = 0.0  # head tilt, + nods forward
    fs: float = 8.0  # front shoulder
    fe: float = 20.0  # front elbow bend
    bs: float = -10.0
    be: float = 20.0
    fh: float = 8.0  # front hip
    fk: float = 6.0  # front knee bend
    bh: float = -6.0
    bk: float = 6.0
    face: str = "normal"  # normal, angry, hurt, dead, closed, shout
    fist: bool = True
    glow: float = 0.0  # 0..1, casting light in the front hand
    extra: dict = field(default_factory=dict)

    def but(self, **kw):
        return replace(self, **kw)


@dataclass
class Build:
    head_r: float = 5.5
    neck: float = 1.0
    torso: float = 11.0
    chest_r: float = 4.2
    waist_r: float = 3.2
    upper_arm: float = 6.0
    fore_arm: float = 5.5
    arm_r: float = 1.6
    hand_r: float = 1.9
    thigh: float = 7.5
    shin: float = 7.5
    leg_r: float = 2.0
    foot: float = 3.5
    shoulder_drop: float = 1.5


class Joints:
    pass


def solve(b, p):
    j = Joints()
    j.hip = (p.x, p.y)
    up = (math.sin(math.radians(p.lean)), -math.cos(math.radians(p.lean)))
    j.up = up
    j.neck = add(j.hip, up, b.torso)
    j.chest = add(j.hip, up, b.torso * 0.62)
    hu = (math.sin(math.radians(p.lean + p.head)), -math.cos(math.radians(p.lean + p.head)))
    j.head_up = hu
    j.head = add(j.neck, hu, b.neck + b.head_r * 0.85)
    j.shoulder = add(j.neck, up, -b.shoulder_drop)
    j.f_shoulder = add(j.shoulder, (up[1] * -1, up[0]), -0.6)
    j.b_shoulder = add(j.shoulder, (up[1] * -1, up[0]), 0.6)
    j.f_hip = add(j.hip, (-up[1], up[0]), -0.0)
    j.b_hip = j.hip
    for side, s, e in (("f", p.fs, p.fe), ("b", p.bs, p.be)):
        sh = getattr(j, side + "_shoulder")
        el = add(sh, down(s + p.lean * 0.5), b.upper_arm)
        wr = add(el, down(s + e + p.lean * 0.5), b.fore_arm)
        setattr(j, side + "_elbow", el)
        setattr(j, side + "_hand", wr)
        setattr(j, side + "_arm_dir", down(s + e + p.lean * 0.5))
    for side, h, k in (("f", p.fh, p.fk), ("b", p.bh, p.bk)):
        hp = getattr(j, side + "_hip")
        kn = add(hp, down(h), b.thigh)
        an = add(kn, down(h - k), b.shin)
        setattr(j, side + "_knee", kn)
        setattr(j, side + "_ankle", an)
        setattr(j, side + "_shin_dir", down(h - k))
    return j


class Humanoid:
    """Palette slots (Ramps): skin, hair, top, bottom, boots, gloves, accent; outline colour."""

    build = Build()
    outline_col = hexc("#10101a")
    eye_col = hexc("#ffffff")
    pupil_col = hexc("#101018")
    frame = (48, 48)
    mirror = False  # True: the sheet faces -x (the entity's own front is -x)

    def __init__(self):
        self.skin = Ramp("#e8b48a")
        self.hair = Ramp("#303040")
        self.top = Ramp("#3060c0")
        self.bottom = Ramp("#203060")
        self.boots = Ramp("#402818")
        self.gloves = Ramp("#e0e0e0")
        self.accent = Ramp("#f0c030")
        self.setup()

    def setup(self):
        pass

    # --- hooks a character overrides ----------------------------------------------------------
    def back_extras(self, cv, j, p):
        """Drawn behind everything (capes, wings, tails, aura)."""

    def torso_extras(self, cv, j, p):
        """Drawn over the torso (belts, armour plates, emblems)."""

    def head_hair(self, cv, j, p, front):
        """Hair/helmet; called before the face (front=False) and after it (front=True)."""

    def front_extras(self, cv, j, p):
        """Drawn over everything (weapons in the front hand, effects)."""

    def leg(self, cv, j, p, side, ramp, boot):
        b = self.build
        hp, kn, an = getattr(j, side + "_hip"), getattr(j, side + "_knee"), getattr(j, side + "_ankle")
        cv.begin(ramp)
        cv.capsule(hp, kn, b.leg_r * 1.15, b.leg_r, ramp)
        cv.capsule(kn, an, b.leg_r, b.leg_r * 0.85, ramp)
        cv.begin(boot)
        sd = getattr(j, side + "_shin_dir")
        cv.capsule(add(an, sd, -2.0), an, b.leg_r * 0.95, b.leg_r * 0.95, boot)
        toe = add(an, (-sd[1] * -1, sd[0] * -1) if False else (1.0, 0.0), b.foot)
        # the foot stays roughly level with the ground, turned a little by the shin
        fx = (abs(sd[1]) * 1.0, -sd[0] * 0.35)
        n = math.hypot(*fx) or 1.0
        toe = add(an, (fx[0] / n, fx[1] / n), b.foot)
        cv.capsule(add(an, (-0.8, 0.3)), toe, b.leg_r * 0.85, b.leg_r * 0.75, boot)

    def arm(self, cv, j, p, side, ramp, glove):
        b = self.build
        sh, el, hd = getattr(j, side + "_shoulder"), getattr(j, side + "_elbow"), getattr(j, side + "_hand")
        cv.begin(ramp)
        cv.capsule(sh, el, b.arm_r * 1.15, b.arm_r, ramp)
        cv.capsule(el, hd, b.arm_r, b.arm_r * 0.9, ramp)
        cv.begin(glove)
        cv.ellipse(add(hd, getattr(j, side + "_arm_dir"), 0.8), b.hand_r, b.hand_r * (0.95 if p.fist else 0.7), glove)

    def torso(self, cv, j, p):
        b = self.build
        cv.begin(self.top)
        cv.capsule(j.hip, j.chest, b.waist_r, b.chest_r, self.top)
        cv.capsule(j.chest, j.shoulder, b.chest_r, b.chest_r * 0.85, self.top)

    def hips(self, cv, j, p):
        b = self.build
        cv.begin(self.bottom)
        cv.ellipse(add(j.hip, j.up, 0.5), b.waist_r * 1.05, b.waist_r * 0.9, self.bottom)

    def head(self, cv, j, p):
        b = self.build
        cv.begin(self.skin)
        cv.capsule(j.neck, add(j.neck, j.head_up, 2.0), b.arm_r * 1.0, b.arm_r * 1.0, self.skin)
        self.head_hair(cv, j, p, False)
        cv.begin(self.skin)
        cv.ellipse(j.head, b.head_r, b.head_r * 1.02, self.skin)
        self.face(cv, j, p)
        self.head_hair(cv, j, p, True)

    def face(self, cv, j, p):
        """Eye toward the front, brow, mouth: the facing reads from the face alone."""
        b = self.build
        hu = j.head_up
        fwd = (-hu[1], hu[0])
        r = b.head_r
        e = add(add(j.head, fwd, r * 0.42), hu, r * 0.05)
        ex, ey = int(math.floor(e[0])), int(math.floor(e[1]))
        mouth = add(add(j.head, fwd, r * 0.62), hu, -r * 0.5)
        mx, my = int(math.floor(mouth[0])), int(math.floor(mouth[1]))
        dark = self.skin.deep
        if p.face == "dead":
            cv.put(ex, ey, dark)
            cv.put(ex + 1, ey + 1, dark)
            cv.put(ex + 1, ey - 1, dark)
            cv.put(ex - 1, ey + 1, dark)
            cv.put(ex - 1, ey - 1, dark)
            return
        if p.face == "closed":
            cv.put(ex, ey, dark)
            cv.put(ex + 1, ey, dark)
        elif p.face == "hurt":
            cv.put(ex, ey - 1, dark)
            cv.put(ex + 1, ey, dark)
            cv.put(ex, ey + 1, dark)
        else:
            cv.put(ex, ey - 1, self.eye_col)
            cv.put(ex, ey, self.eye_col)
            cv.put(ex + 1, ey - 1, self.pupil_col)
            cv.put(ex + 1, ey, self.pupil_col)
            # brow: level when calm, slanted down toward the nose when angry
            if p.face in ("angry", "shout"):
                cv.put(ex - 1, ey - 2, dark)
                cv.put(ex, ey - 2, dark)
                cv.put(ex + 1, ey - 1 - 1 + 1, self.pupil_col)
                cv.put(ex + 2, ey - 1, dark)
            else:
                cv.put(ex, ey - 2, dark)
                cv.put(ex + 1, ey - 2, dark)
        if p.face in ("shout", "hurt"):
            cv.put(mx, my, dark)
            cv.put(mx, my + 1, dark)
            cv.put(mx - 1, my, dark)
        else:
            cv.put(mx, my, dark)

    def casting_light(self, cv, j, p):
        if p.glow <= 0:
            return

    # --- the whole figure ---------------------------------------------------------------------
    def draw(self, p, w=None, h=None):
        w = w or self.frame[0]
        h = h or self.frame[1]
        cv = Canvas(w, h)
        j = solve(self.build, p)
        self.j = j
        cv.no_part()
        self.back_extras(cv, j, p)
        self.arm(cv, j, p, "b", self.top.darker(), self.gloves.darker())
        self.leg(cv, j, p, "b", self.bottom.darker(), self.boots.darker())
        self.leg(cv, j, p, "f", self.bottom, self.boots)
        self.hips(cv, j, p)
        self.torso(cv, j, p)
        cv.no_part()
        self.torso_extras(cv, j, p)
        self.head(cv, j, p)
        self.arm(cv, j, p, "f", self.top, self.gloves)
        cv.no_part()
        self.front_extras(cv, j, p)
        cv.separate()
        self.before_outline(cv, j, p)
        cv.outline(self.outline_col)
        self.after(cv, j, p)
        if self.mirror:
            cv.flip()
        return cv

    def before_outline(self, cv, j, p):
        """Translucent rims (auras) that the outline must not close."""

    def after(self, cv, j, p):
        """Effects drawn over the outline (glows, sparks)."""
