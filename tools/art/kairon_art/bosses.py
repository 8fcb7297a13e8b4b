"""The ten chasing bosses of the super campaign, in build order: each its own silhouette and
palette, growing bigger and more menacing toward the last. Their own front is -x, so their
sheets are drawn facing -x."""

import math

from .fighters import aura, smear
from .kit import Ramp, hexc, with_alpha, durations, shift
from .rig import Build, Humanoid, Pose, add, solve
from .sheet import Sheet


def R(base, **kw):
    return Ramp(base, **kw)


def scaled(k, **over):
    b = dict(head_r=8.5, neck=2.0, torso=23.0, chest_r=11.5, waist_r=8.5, upper_arm=13.5, fore_arm=12.5,
             arm_r=4.3, hand_r=5.0, thigh=15.0, shin=14.0, leg_r=5.2, foot=7.0, shoulder_drop=4.0)
    b.update(over)
    return Build(**{n: v * k for n, v in b.items()})


class Boss(Humanoid):
    frame = (160, 136)
    mirror = True
    feats = {}

    def __init__(self, design):
        self.design = design
        self.feats = design.get("feats", {})
        super().__init__()
        for slot in ("skin", "hair", "top", "bottom", "boots", "gloves", "accent"):
            if slot in design:
                setattr(self, slot, design[slot])
        self.metal = design.get("metal", R("#9098a8"))
        self.outline_col = hexc(design.get("outline", "#100808"))
        self.eye_glow = design.get("eye_glow")
        self.build = scaled(design["scale"], **design.get("build", {}))
        self.aura_col = design.get("aura")
        self.smear_col = design.get("smear", shift(design.get("magic", hexc("#ffffff")), 0.3, -0.2))
        reach = {"club": 24, "mace": 22, "sword": 36, "flamesword": 38, "greatsword": 48, "axe": 24, "scepter": 28,
                 "staff": 25, "syringe": 12}
        self.weapon_reach = reach.get(self.feats.get("weapon"), 0) * design["scale"]
        self.frame = design.get("frame", self.frame)
        self.mirror = design.get("mirror", self.mirror)

    # --- parts ----------------------------------------------------------------------------
    def local(self, j, u, v):
        hu = j.head_up
        fwd = (-hu[1], hu[0])
        return (j.head[0] + fwd[0] * u + hu[0] * v, j.head[1] + fwd[1] * u + hu[1] * v)

    def lp(self, j, pts):
        s = self.design["scale"]
        return [self.local(j, u * s, v * s) for (u, v) in pts]

    def back_extras(self, cv, j, p):
        f = self.feats
        s = self.design["scale"]
        smear(cv, self, j, p)
        if "wings" in f:
            flap = p.extra.get("wind", 0.0)
            rp = f["wings"]
            base = add(j.shoulder, (-1, 0), 4 * s)
            lift = 8 * math.sin(flap * 2 * math.pi) * s
            for k, (dx, dy) in enumerate(((-1.0, 0.0),)):
                tip = (base[0] - 40 * s, base[1] - 26 * s - lift)
                pts = [base, (base[0] - 12 * s, base[1] - 30 * s - lift * 0.5), tip,
                       (base[0] - 34 * s, base[1] - 6 * s - lift * 0.3), (base[0] - 36 * s, base[1] + 10 * s),
                       (base[0] - 24 * s, base[1] + 2 * s), (base[0] - 20 * s, base[1] + 16 * s),
                       (base[0] - 10 * s, base[1] + 8 * s)]
                cv.begin(rp)
                cv.poly(pts, rp)
                # the bones of the wing
                for q in (tip, pts[3], pts[4], pts[6]):
                    cv.line(base, q, rp.deep)
        if "cape" in f:
            rp = f["cape"]
            wind = p.extra.get("wind", 0.0)
            flow = p.extra.get("flow", 0.4)
            sh = add(j.shoulder, (-1, 0), 2 * s)
            hem_y = j.hip[1] + 24 * s
            back = -12 * s - 14 * s * flow
            wave = 2.5 * s * math.sin(wind * 2 * math.pi)
            pts = [add(sh, (1, 0), 6 * s), (sh[0] - 4 * s, sh[1] - 1),
                   (sh[0] + back * 0.6, (sh[1] + hem_y) / 2 + wave),
                   (sh[0] + back, hem_y - 3 * s * flow + wave), (sh[0] + back * 0.55, hem_y + wave * 0.5),
                   (sh[0] - 2 * s, hem_y - 2 * s), (sh[0] + 4 * s, j.hip[1])]
            cv.begin(rp)
            cv.poly(pts, rp)
        if "tail" in f:
            rp = f["tail"]
            wind = p.extra.get("wind", 0.0)
            pts = []
            for i in range(7):
                t = i / 6
                pts.append((j.hip[0] - 2 * s - 22 * s * t, j.hip[1] + 2 * s - 10 * s * t * t
                            + 4 * s * math.sin(wind * 2 * math.pi + t * 3) * t))
            cv.begin(rp)
            for q0, q1 in zip(pts, pts[1:]):
                cv.capsule(q0, q1, 2.2 * s, 2.0 * s, rp)
            tip = pts[-1]
            cv.poly([(tip[0] + 2 * s, tip[1] - 3 * s), (tip[0] - 6 * s, tip[1] - 3 * s), (tip[0] - 1 * s, tip[1] + 4 * s)], rp)
        if "fur" in f:
            rp = f["fur"]
            sh = j.shoulder
            pts = []
            for k in range(9):
                a = math.pi * (0.55 + k / 8 * 1.1)
                r = (13 + 3 * (k % 2)) * self.design["scale"]
                pts.append((sh[0] + math.cos(a) * r * 1.1, sh[1] - math.sin(a) * r * 0.7 + 6 * s))
            cv.begin(rp)
            cv.poly(pts + [(sh[0] + 6 * s, sh[1] + 10 * s)], rp)

    def torso(self, cv, j, p):
        super().torso(cv, j, p)
        f = self.feats
        s = self.design["scale"]
        if f.get("bare"):
            # pecs and belly lines on a bare chest
            c = add(j.chest, (1, 0), 2 * s)
            cv.line(add(c, j.up, 3 * s), add(add(c, j.up, -2 * s), (1, 0), 3 * s), self.top.dark)
            cv.line(add(j.hip, j.up, 8 * s), add(j.hip, j.up, 12 * s), self.top.dark)
        if "strap" in f:
            rp = f["strap"]
            cv.begin(rp)
            cv.capsule(add(j.shoulder, (1, 0), 5 * s), add(add(j.hip, j.up, 5 * s), (-1, 0), 6 * s), 1.6 * s, 1.6 * s, rp)
        if "plate" in f:
            rp = f["plate"]
            cv.begin(rp)
            cv.capsule(add(j.chest, j.up, 1 * s), add(j.chest, j.up, 5 * s), self.build.chest_r * 0.75,
                       self.build.chest_r * 0.7, rp)
        if "emblem" in f:
            c = add(add(j.chest, j.up, 2 * s), (1, 0), 3 * s)
            cv.no_part()
            cv.ellipse(c, 2.6 * s, 3.2 * s, f["emblem"])

    def torso_extras(self, cv, j, p):
        b = self.build
        s = self.design["scale"]
        cv.begin(self.accent)
        c0 = add(j.hip, j.up, 3.0 * s)
        side = (-j.up[1], j.up[0])
        cv.capsule(add(c0, side, -b.waist_r * 1.02), add(c0, side, b.waist_r * 1.02), 2.2 * s, 2.2 * s, self.accent)
        cv.no_part()
        cv.ellipse(add(c0, side, b.waist_r * 0.35), 2.0 * s, 2.0 * s, self.metal)
        if "robe" in self.feats:
            rp = self.feats["robe"]
            hem = max(j.f_ankle[1], j.b_ankle[1]) - 3 * s
            spread = 4 * s + 0.25 * abs(j.f_ankle[0] - j.b_ankle[0])
            lft = min(j.f_ankle[0], j.b_ankle[0]) - spread
            rgt = max(j.f_ankle[0], j.b_ankle[0]) + spread
            wind = p.extra.get("wind", 0.0)
            wv = 2 * s * math.sin(wind * 2 * math.pi)
            pts = [add(c0, side, -b.waist_r * 1.1), add(c0, side, b.waist_r * 1.1), (rgt, hem + wv * 0.3),
                   ((lft + rgt) / 2 + wv, hem + 2 * s), (lft - 2 * s, hem - wv * 0.3)]
            cv.begin(rp)
            cv.poly(pts, rp)
            cv.line(add(c0, side, b.waist_r * 0.2), ((lft + rgt) / 2 + 2 * s, hem), rp.deep)

    def arm(self, cv, j, p, side, ramp, glove):
        super().arm(cv, j, p, side, ramp, glove)
        f = self.feats
        s = self.design["scale"]
        if "pauldron" in f:
            rp = f["pauldron"] if side == "f" else f["pauldron"].darker()
            sh = getattr(j, side + "_shoulder")
            cv.begin(rp)
            cv.ellipse(add(sh, (0, -1), 1.5 * s), self.build.arm_r * 1.9, self.build.arm_r * 1.45, rp)
            if f.get("spikes"):
                top = add(sh, (0, -1), self.build.arm_r * 1.4 + 1.5 * s)
                cv.poly([(top[0] - 2.5 * s, top[1] + 1.5 * s), (top[0] - 1 * s, top[1] - 6 * s), (top[0] + 1.5 * s, top[1] + 1.5 * s)], rp)
                cv.poly([(top[0] + 2 * s, top[1] + 2 * s), (top[0] + 5 * s, top[1] - 4 * s), (top[0] + 5 * s, top[1] + 3 * s)], rp)
        if "claws" in f:
            hd = getattr(j, side + "_hand")
            d = getattr(j, side + "_arm_dir")
            for k in (-1, 0, 1):
                a = add(hd, (d[1] * k * 1.8 * s, -d[0] * k * 1.8 * s))
                cv.line(add(a, d, 3.5 * s), add(add(a, d, 7 * s), (d[1], -d[0]), -1.5 * s), hexc("#f0ead8"))
        if side == "f":
            self.weapon(cv, j, p)

    def weapon(self, cv, j, p):
        kind = self.feats.get("weapon")
        if not kind:
            return
        s = self.design["scale"]
        hd = add(j.f_hand, j.f_arm_dir, 0.8)
        d = j.f_arm_dir
        w = (d[1], -d[0])  # the weapon stands across the fist
        wood = self.feats.get("haft", R("#7a4a24"))
        blade = self.feats.get("blade", self.metal)
        cv.begin(wood)
        if kind == "club":
            cv.capsule(add(hd, w, -5 * s), add(hd, w, 26 * s), 2.0 * s, 5.5 * s, wood)
            for k in (12, 18, 23):
                q = add(add(hd, w, k * s), d, 4.5 * s)
                cv.put(int(q[0]), int(q[1]), wood.deep)
        elif kind == "mace":
            cv.capsule(add(hd, w, -4 * s), add(hd, w, 18 * s), 1.6 * s, 1.6 * s, wood)
            head = add(hd, w, 22 * s)
            cv.begin(blade)
            for a in range(0, 360, 45):
                v = (math.cos(math.radians(a)), math.sin(math.radians(a)))
                cv.poly([add(head, (v[1], -v[0]), 2.5 * s), add(head, v, 10 * s), add(head, (v[1], -v[0]), -2.5 * s)], blade)
            cv.ellipse(head, 6.5 * s, 6.5 * s, blade)
        elif kind in ("sword", "flamesword", "greatsword"):
            ln = {"sword": 34, "flamesword": 36, "greatsword": 46}[kind] * s
            wd = {"sword": 2.8, "flamesword": 3.2, "greatsword": 4.6}[kind] * s
            cv.capsule(add(hd, w, -5 * s), add(hd, w, 3 * s), 1.5 * s, 1.5 * s, wood)
            gu = add(hd, w, 4 * s)
            cv.begin(self.accent)
            cv.capsule(add(gu, d, -6 * s), add(gu, d, 6 * s), 1.6 * s, 1.6 * s, self.accent)
            cv.begin(blade)
            base = add(gu, w, 1.5 * s)
            tip = add(base, w, ln)
            cv.poly([add(base, d, -wd), add(add(base, w, ln * 0.85), d, -wd * 0.8), tip,
                     add(add(base, w, ln * 0.85), d, wd * 0.8), add(base, d, wd)], blade, shade_axis=d)
            cv.line(base, add(base, w, ln * 0.85), blade.light)
        elif kind == "axe":
            cv.capsule(add(hd, w, -8 * s), add(hd, w, 26 * s), 1.7 * s, 1.7 * s, wood)
            top = add(hd, w, 22 * s)
            cv.begin(blade)
            cv.poly([add(top, w, 4 * s), add(add(top, w, 9 * s), d, 11 * s), add(top, d, 13 * s),
                     add(add(top, w, -9 * s), d, 11 * s), add(top, w, -4 * s)], blade, shade_axis=d)
        elif kind == "staff":
            cv.capsule(add(hd, w, -16 * s), add(hd, w, 22 * s), 1.4 * s, 1.4 * s, wood)
            top = add(hd, w, 25 * s)
            cv.begin(blade)
            cv.poly([add(top, w, -4 * s), add(top, d, 3 * s), add(top, w, 5 * s), add(top, d, -3 * s)], blade)
        elif kind == "syringe":
            cv.capsule(add(hd, w, -3 * s), add(hd, w, 10 * s), 2.4 * s, 2.4 * s, R("#d8f0f0", light="#ffffff"))
            cv.capsule(add(hd, w, 2 * s), add(hd, w, 9 * s), 1.4 * s, 1.4 * s, R("#60e060", light="#b0ffb0"), flat=2)
            cv.line(add(hd, w, 10 * s), add(hd, w, 16 * s), hexc("#c0c8d0"))
        elif kind == "scepter":
            cv.capsule(add(hd, w, -14 * s), add(hd, w, 24 * s), 1.5 * s, 1.5 * s, self.accent)
            top = add(hd, w, 28 * s)
            cv.begin(blade)
            cv.ellipse(top, 4.5 * s, 4.5 * s, blade)
            cv.poly([add(top, d, -5 * s), add(top, w, 9 * s), add(top, d, 5 * s)], self.accent)

    def head_hair(self, cv, j, p, front):
        f = self.feats
        s = self.design["scale"]
        if not front:
            if "horns" in f:
                size, rp = f["horns"]
                cv.begin(rp)
                for side, off in ((0, -2.0), (1, 2.5)):
                    r = rp if side else rp.darker()
                    root = self.local(j, off * s, 5 * s)
                    mid = self.local(j, (off - 3 - size * 0.3) * s, (7 + size * 0.6) * s)
                    tip = self.local(j, (off + 1 + size * 0.4) * s, (9 + size * 1.2) * s)
                    cv.poly([self.local(j, (off - 3) * s, 4 * s), mid, tip, self.local(j, (off + 1.5) * s, 6 * s), root], r)
            if "ears" in f:
                rp = self.skin.darker()
                cv.begin(rp)
                cv.poly(self.lp(j, [(-3, 3), (-15, 9), (-2, -2)]), rp)
            if "topknot" in f:
                rp = self.hair
                cv.begin(rp)
                cv.ellipse(self.local(j, -4 * s, 9 * s), 3.5 * s, 3.0 * s, rp)
                cv.poly(self.lp(j, [(-5, 9), (-12, 4), (-9, 3), (-4, 7)]), rp)
            if "flamehair" in f:
                rp = f["flamehair"]
                ph = p.extra.get("wind", 0.0)
                cv.begin(rp)
                pts = [(-8, 0)]
                for k in range(7):
                    u = -8 + k * 2.6
                    v = 7 + (6 + 5 * ((k * 3 + int(ph * 4)) % 3)) * (1 - abs(k - 3) / 5)
                    pts += [(u + 0.6, v), (u + 2.2, 8)]
                pts += [(9, 2)]
                cv.poly(self.lp(j, [(u - 3, v) for (u, v) in pts]), rp)
            if "hood" in f:
                rp = f["hood"]
                cv.begin(rp)
                cv.poly(self.lp(j, [(-11, -8), (-10, 6), (-4, 12), (2, 13), (9, 8), (10, 2), (8, -6), (4, -10)]), rp)
            return
        if "ears" in f:
            cv.begin(self.skin)
            cv.poly(self.lp(j, [(-4, 3), (-14, 7), (-3, -2)]), self.skin)
        if "goggles" in f:
            cv.no_part()
            g = f["goggles"]
            cv.capsule(self.local(j, -8 * s, 3 * s), self.local(j, 6 * s, 2.2 * s), 1.2 * s, 1.2 * s, g.darker(), flat=1)
            cv.ellipse(self.local(j, 6 * s, 1.6 * s), 3.0 * s, 3.0 * s, g, flat=None)
            cv.ellipse(self.local(j, 6.5 * s, 1.6 * s), 1.6 * s, 1.6 * s, R("#a0f0ff", light="#ffffff"))
        if "mask" in f:
            rp = f["mask"]
            cv.begin(rp)
            cv.poly(self.lp(j, [(-9, -5), (-9.5, 4), (-6, 9), (0, 10.5), (6, 9), (9.5, 4), (9.5, -8), (-2, -9)]), rp)
            cv.no_part()
            cv.poly(self.lp(j, [(1, 3.2), (9.7, 2.8), (9.7, 0.2), (1, 0.6)]), hexc("#e8d8c0"), flat=True)
            if "band" in f:
                bd = f["band"]
                wind = p.extra.get("wind", 0.0)
                k0 = self.local(j, -8 * s, 5 * s)
                cv.begin(bd)
                cv.poly(self.lp(j, [(-9.5, 6), (9.6, 6.5), (9.6, 4.5), (-9.5, 4)]), bd)
                cv.poly([k0, (k0[0] - 12 * s, k0[1] + (2 + 2 * math.sin(wind * 6.28)) * s),
                         (k0[0] - 11 * s, k0[1] + (5 + 2 * math.sin(wind * 6.28)) * s), (k0[0], k0[1] + 2.5 * s)], bd)
        if "hood" in f:
            rp = f["hood"]
            cv.begin(rp)
            # the hood's rim shadows the face; only the eyes show
            cv.poly(self.lp(j, [(-9, 6), (-3, 11), (3, 11.5), (8.5, 7), (9.5, 1), (7.5, -7), (4, -9), (-2, -9), (-8, -6)]), rp)
            cv.no_part()
            cv.poly(self.lp(j, [(0, 5), (7.8, 4), (8.5, -3), (6, -7), (0, -6)]), hexc("#0c0614"), flat=True)
        if "helmet" in f:
            rp = f["helmet"]
            cv.begin(rp)
            cv.poly(self.lp(j, [(-9, -4), (-9.5, 4), (-6, 9), (0, 10.5), (6, 9), (9.5, 4), (9.5, -8), (-2, -9)]), rp)
            cv.no_part()
            # visor slit toward the front
            cv.poly(self.lp(j, [(2, 2.5), (9.7, 2.5), (9.7, 0.3), (2, 0.3)]), hexc("#06060a"), flat=True)
            if "crest" in f:
                cr = f["crest"]
                cv.begin(cr)
                cv.poly(self.lp(j, [(-10, 2), (-16, 0), (-12, 7), (-4, 13), (2, 12), (-2, 9)]), cr)
        if "viking" in f:
            rp = self.metal
            cv.begin(rp)
            cv.poly(self.lp(j, [(-8, 1), (-8, 6), (-4, 9.5), (2, 10.2), (7, 8), (9, 3), (9, 1)]), rp)
            cv.no_part()
            cv.line(self.local(j, -8 * s, 1.5 * s), self.local(j, 9 * s, 1.5 * s), rp.deep)
            cv.poly(self.lp(j, [(6.5, 1.5), (8.5, 1.5), (8.0, -4), (7, -4)]), rp.dark, flat=True)
        if "crown" in f:
            rp = f["crown"]
            cv.begin(rp)
            cv.poly(self.lp(j, [(-7, 5), (-8, 12), (-5, 8.5), (-2.5, 13), (0, 9), (2.5, 13.5), (5, 9), (7.5, 12.5), (7.5, 5)]), rp)
            cv.no_part()
            q = self.local(j, 0.5 * s, 7 * s)
            cv.disc(q, 1.3 * s, hexc("#e02040"))
        if "hairback" in f:
            rp = self.hair
            cv.begin(rp)
            cv.poly(self.lp(j, [(-9, -2), (-9, 6), (-4, 9.5), (2, 10), (7, 8), (8.5, 5), (2, 6), (-3, 3), (-4, -6)]), rp)
        if "beard" in f:
            rp = f["beard"]
            cv.begin(rp)
            cv.poly(self.lp(j, [(1, -1), (9, -1.5), (9.5, -5), (6, -11), (2, -13), (-1, -9), (-3, -4)]), rp)
            cv.no_part()
            mouth = self.local(j, 6.5 * s, -4 * s)
            cv.line(mouth, self.local(j, 8.8 * s, -4 * s), rp.deep)
        if "tusks" in f:
            cv.no_part()
            for u in (5.5, 8.0):
                cv.poly(self.lp(j, [(u - 1, -4.5), (u + 0.2, -0.5), (u + 1, -4.5)]), hexc("#f4eed8"), flat=True)

    def face(self, cv, j, p):
        s = self.design["scale"]
        f = self.feats
        e = self.local(j, 5.2 * s, 1.4 * s)
        ex, ey = int(e[0]), int(e[1])
        if self.eye_glow is not None:
            if p.face == "dead":
                cv.put(ex, ey, self.skin.deep)
                cv.put(ex + 1, ey, self.skin.deep)
                return
            g = self.eye_glow
            cv.put(ex, ey, hexc("#ffffff"))
            cv.put(ex + 1, ey, g)
            cv.put(ex + 2, ey, g)
            cv.put(ex + 1, ey - 1, g)
            if "helmet" in f or "hood" in f or "mask" in f:
                return
        elif "helmet" not in f and "hood" not in f and "goggles" not in f:
            if p.face == "dead":
                for dx, dy in ((0, 0), (1, 1), (-1, -1), (1, -1), (-1, 1)):
                    cv.put(ex + dx, ey + dy, self.skin.deep)
            else:
                cv.put(ex, ey, hexc("#ffffff"))
                cv.put(ex + 1, ey, hexc("#ffffff"))
                cv.put(ex + 1, ey, self.pupil_col if p.face != "hurt" else hexc("#ffffff"))
                cv.put(ex, ey + 1, self.skin.dark)
        if "helmet" in f or "hood" in f or "mask" in f or "goggles" in f:
            if "goggles" in f:
                m0, m1 = self.local(j, 4.5 * s, -4.5 * s), self.local(j, 8.2 * s, -4.0 * s)
                cv.line(m0, m1, self.skin.deep)
            return
        # the heavy brow, slanting down to the nose
        brow = self.hair.deep if "beard" not in f else f["beard"].deep
        cv.line(self.local(j, 2.5 * s, 4.2 * s), self.local(j, 7.5 * s, 2.6 * s), brow, width=2 if s > 0.95 else 1)
        if "beard" not in f:
            m0, m1 = self.local(j, 4.5 * s, -4.5 * s), self.local(j, 8.2 * s, -4.0 * s)
            if p.face in ("shout", "hurt"):
                cv.poly([m0, m1, self.local(j, 7.5 * s, -7 * s), self.local(j, 4.5 * s, -6.5 * s)], hexc("#3a0a10"), flat=True)
                cv.line(m0, m1, hexc("#ffffff"))
            else:
                cv.line(m0, m1, self.skin.deep)

    def before_outline(self, cv, j, p):
        if self.aura_col is not None:
            aura(cv, self.aura_col, p.extra.get("aura", 0.6), p.extra.get("wind", 0.0))

    def after(self, cv, j, p):
        if p.glow > 0:
            c = add(j.f_hand, j.f_arm_dir, 4.0 * self.design["scale"])
            col = self.design.get("magic", hexc("#ff8020"))
            cv.glow(c, (4 + 6 * p.glow) * self.design["scale"], with_alpha(col, 210), 3)
            cv.disc(c, (1.5 + 2.5 * p.glow) * self.design["scale"], hexc("#ffffff"))
        if self.eye_glow is not None and p.face != "dead":
            e = self.local(j, 5.2 * self.design["scale"], 1.4 * self.design["scale"])
            cv.glow((e[0] + 1.5, e[1] + 0.5), 3.0, with_alpha(self.eye_glow, 120), 2)


# --- motion ---------------------------------------------------------------------------------

def boss_motion(st, b, heavy, k=1.0, heavy_weapon=False):
    """Poses for one state; `heavy` (0..1) makes later bosses stomp rather than stride; `k`
    scales the body shifts for smaller figures."""
    from .fighters import run_cycle, idle_cycle

    if st == "idle":
        out = []
        for i in range(4):
            ph = i / 4
            s = math.sin(ph * 2 * math.pi)
            out.append(b.but(y=b.y + 1.2 * k * (0.5 - 0.5 * math.cos(ph * 2 * math.pi)), fs=20 + 3 * s, fe=50 + 4 * s,
                             bs=-10 - 3 * s, be=45, head=-2 * s, face="angry",
                             extra={**b.extra, "wind": ph, "flow": 0.3}))
        return out
    if st == "running":
        out = run_cycle(b.but(face="angry"), 4, stride=30 - 8 * heavy, lean=10 + 4 * heavy, bob=2.5 * k, arms=30)
        return [p.but(fe=60, be=60, extra={**p.extra, "flow": 0.8}) for p in out]
    if st == "magia":
        return [
            b.but(x=b.x - 3 * k, lean=-14, fs=-75, fe=120, bs=60, be=50, fh=18, fk=16, bh=-18, bk=10, face="shout", glow=0.9,
                  extra={**b.extra, "aura": 1.0, "wind": 0.5}),
            b.but(x=b.x + 3 * k, lean=14, fs=88, fe=0, bs=-40, be=60, fh=28, fk=20, bh=-26, bk=6, face="shout", glow=1.0,
                  fist=False, extra={**b.extra, "aura": 1.0, "wind": 0.25}),
            b.but(x=b.x + 2 * k, lean=8, fs=70, fe=20, bs=-20, be=60, fh=20, fk=14, bh=-20, bk=6, face="angry",
                  extra={**b.extra, "aura": 0.7}),
        ]
    if st == "golpe":
        return [
            b.but(x=b.x - 3 * k, lean=-16, head=-16, fs=-30, fe=70, bs=-50, be=60, fh=20, fk=20, bh=-16, bk=10, face="hurt"),
            b.but(x=b.x - 4 * k, lean=-20, head=-20, fs=-40, fe=80, bs=-60, be=60, fh=22, fk=24, bh=-18, bk=12, face="hurt"),
            b.but(x=b.x - 1 * k, lean=-6, head=-6, fs=0, fe=60, bs=-20, be=50, fh=14, fk=14, bh=-12, bk=8, face="angry"),
        ]
    if st == "dead":
        # thrown back by the last blow, knees buckling, down on the back
        return [
            b.but(x=b.x - 3 * k, lean=-22, head=-25, fs=-50, fe=40, bs=-70, be=30, fh=25, fk=20, bh=-20, bk=10, face="dead"),
            b.but(x=b.x + 2 * k, y=b.y + 10 * k, lean=-48, head=-20, fs=120, fe=20, bs=-100, be=20, fh=70, fk=60, bh=30, bk=70,
                  face="dead"),
            b.but(x=b.x + 8 * k, y=b.y + 22 * k, lean=-72, head=-10, fs=150, fe=10, bs=-150, be=10, fh=100, fk=40, bh=80, bk=60,
                  face="dead"),
        ]
    if st == "attack1":  # hammer blow straight ahead
        fr = [
            b.but(x=b.x - 3 * k, lean=-8, fs=-70, fe=110, bs=30, be=70, fh=16, fk=14, bh=-18, bk=8, face="angry"),
            b.but(x=b.x + 4 * k, lean=18, fs=90, fe=0, bs=-40, be=70, fh=30, fk=20, bh=-28, bk=4, face="shout"),
            b.but(x=b.x + 4 * k, lean=18, fs=80, fe=8, bs=-40, be=70, fh=30, fk=20, bh=-28, bk=4, face="angry"),
            b.but(x=b.x + 1 * k, lean=6, fs=40, fe=60, bs=-10, be=60, fh=18, fk=12, bh=-18, bk=6, face="angry"),
        ]
        key = "weapon" if heavy_weapon else "f_hand"
    elif st == "attack2":  # overhead smash
        fr = [
            b.but(x=b.x - 2 * k, y=b.y - 1 * k, lean=-12, fs=170, fe=20, bs=140, be=30, fh=12, fk=8, bh=-14, bk=6, face="shout"),
            b.but(x=b.x + 4 * k, y=b.y + 3 * k, lean=24, fs=60, fe=10, bs=40, be=30, fh=36, fk=40, bh=-26, bk=10, face="shout"),
            b.but(x=b.x + 4 * k, y=b.y + 4 * k, lean=28, fs=35, fe=10, bs=25, be=30, fh=38, fk=46, bh=-28, bk=12, face="angry"),
            b.but(x=b.x + 1 * k, y=b.y + 1 * k, lean=10, fs=30, fe=50, bs=0, be=50, fh=20, fk=16, bh=-18, bk=8, face="angry"),
        ]
        key = "weapon" if heavy_weapon else "f_hand"
    else:  # sweeping back-hand
        fr = [
            b.but(x=b.x - 2 * k, lean=-4, fs=20, fe=40, bs=-90, be=40, fh=14, fk=12, bh=-16, bk=8, face="angry"),
            b.but(x=b.x + 4 * k, lean=16, fs=-40, fe=60, bs=100, be=10, fh=28, fk=18, bh=-26, bk=4, face="shout"),
            b.but(x=b.x + 4 * k, lean=16, fs=-50, fe=60, bs=115, be=20, fh=28, fk=18, bh=-26, bk=4, face="angry"),
            b.but(x=b.x + 1 * k, lean=6, fs=20, fe=50, bs=10, be=60, fh=16, fk=12, bh=-16, bk=6, face="angry"),
        ]
        key = "b_hand"
    if heavy_weapon and st in ("attack1", "attack2"):
        # a blade swings from behind the head to ahead and low, so the hit frame shows it
        # levelled at the target instead of raised
        arcs = {"attack1": ((130, 50), (55, -35), (25, -40)), "attack2": ((175, 15), (35, -15), (10, -25))}[st]
        fr = [f.but(fs=s_, fe=e_) for f, (s_, e_) in zip(fr, arcs)] + fr[3:]
    fr[1] = fr[1].but(extra={**fr[1].extra, "smear": (fr[0], key)})
    return fr[:3]


BOSS_STATES = {"idle": (1.0, True), "running": (0.5, True), "magia": (0.5, False), "golpe": (0.15, False),
               "dead": (0.5, False), "attack1": (0.2, False), "attack2": (0.2, False), "attack3": (0.2, False)}


def boss_specs():
    """In build order: a bandit brawler, an iron knight, a swamp troll, a golden king, a hooded
    warlock, a frost raider and his awakened form, a demon warlord, ablaze, and unleashed."""
    return [
        ("boss_tarsk", dict(
            scale=1.17, skin=R("#c8875a", deep="#5a2a14", dark="#a0643c", light="#eab088"),
            hair=R("#2a1a14", deep="#0a0404", dark="#1a0e08", light="#4a3428"),
            top=R("#c8875a", deep="#5a2a14", dark="#a0643c", light="#eab088"),
            bottom=R("#6a4a2a", deep="#2a1a08", dark="#4a3018", light="#8a6a40"),
            boots=R("#3a2414", deep="#140804", dark="#28180c", light="#5a3a24"),
            gloves=R("#8a5a30", deep="#3a2008", dark="#6a4020", light="#b07a48"),
            accent=R("#4a3018", deep="#1a0c04", dark="#3a2410", light="#6a4a28"),
            metal=R("#a0a0a8"), outline="#2a1408", magic=hexc("#ff9030"),
            feats={"bare": True, "topknot": True, "weapon": "club", "strap": R("#5a3a1a"),
                   "beard": R("#3a2418", deep="#140804", dark="#2a180c", light="#5a3a28")})),
        ("boss_ferroblack", dict(
            scale=1.20, skin=R("#c0a090"), hair=R("#202028"),
            top=R("#4a4e5a", deep="#14161c", dark="#30343e", light="#7a8090"),
            bottom=R("#3a3d48", deep="#101216", dark="#262830", light="#5a5e6c"),
            boots=R("#5a606e", deep="#16181e", dark="#3a3e48", light="#9098a8"),
            gloves=R("#5a606e", deep="#16181e", dark="#3a3e48", light="#9098a8"),
            accent=R("#2e2e38", deep="#0a0a0e", dark="#1e1e26", light="#4a4a58"),
            metal=R("#9098a8", deep="#30343e", dark="#6a7080", light="#d0d8e8"), outline="#08080c",
            eye_glow=hexc("#ff4030"), magic=hexc("#ff6030"),
            feats={"helmet": R("#5a606e", deep="#16181e", dark="#3a3e48", light="#a8b0c0"), "crest": R("#a02020"),
                   "pauldron": R("#6a7080", deep="#16181e", dark="#464c58", light="#b0b8c8"), "weapon": "mace",
                   "plate": R("#5a606e", deep="#16181e", dark="#3a3e48", light="#9aa2b4"),
                   "haft": R("#3a3030"), "blade": R("#6a7080", deep="#16181e", dark="#464c58", light="#c8d0e0")})),
        ("boss_pelvor", dict(
            scale=1.23, build={"chest_r": 13.0, "arm_r": 5.0, "hand_r": 6.0, "torso": 21, "thigh": 13, "shin": 13},
            skin=R("#8a7f98", deep="#2a2236", dark="#665c78", light="#b4aac4"),
            hair=R("#4a6a3a"), top=R("#8a7f98", deep="#2a2236", dark="#665c78", light="#b4aac4"),
            bottom=R("#4a5a30", deep="#141c08", dark="#34421e", light="#6a7e48"),
            boots=R("#665c78", deep="#2a2236", dark="#4c4460", light="#8a7f98"),
            gloves=R("#8a7f98", deep="#2a2236", dark="#665c78", light="#b4aac4"),
            accent=R("#5a3a1a"), metal=R("#b09060"), outline="#140e1c", magic=hexc("#a0ff40"),
            feats={"bare": True, "tusks": True, "claws": True, "horns": (5, R("#d8cca8", deep="#5a5040", dark="#a89c80", light="#fff8e0")),
                   "fur": R("#5a7a3a", deep="#18260c", dark="#3e5a26", light="#86a860")})),
        ("boss_goldenmordak", dict(
            scale=1.25, skin=R("#b8a0c0", deep="#4a3050", dark="#907898", light="#dcc8e0"),
            hair=R("#e8e0d0"),
            top=R("#d4af37", deep="#5a400a", dark="#a8841c", light="#fff0a0"),
            bottom=R("#8a1a2a", deep="#300408", dark="#5a0e18", light="#c03040"),
            boots=R("#d4af37", deep="#5a400a", dark="#a8841c", light="#fff0a0"),
            gloves=R("#d4af37", deep="#5a400a", dark="#a8841c", light="#fff0a0"),
            accent=R("#8a1a2a", deep="#300408", dark="#5a0e18", light="#c03040"),
            metal=R("#e02040"), outline="#2a1a04", eye_glow=hexc("#ffe040"), magic=hexc("#ffd040"),
            feats={"crown": R("#f0c840", deep="#6a4a08", dark="#c09820", light="#fff8c0"),
                   "cape": R("#a01828", deep="#300408", dark="#6a0e18", light="#d04050"), "weapon": "scepter",
                   "blade": R("#e02040", deep="#500010", dark="#a01028", light="#ff90a0"), "hairback": True,
                   "pauldron": R("#d4af37", deep="#5a400a", dark="#a8841c", light="#fff0a0"),
                   "beard": R("#e8e0d0", deep="#6a6050", dark="#b8b0a0", light="#ffffff")})),
        ("boss_drevan", dict(
            scale=1.28, skin=R("#a8a0b8", deep="#3a3048", dark="#807890", light="#d0c8e0"),
            hair=R("#2a1040"),
            top=R("#5a2b8a", deep="#1a0a30", dark="#3e1c62", light="#8a50c0"),
            bottom=R("#3e1c62", deep="#12061e", dark="#2a1044", light="#5a2b8a"),
            boots=R("#2a1044"), gloves=R("#a8a0b8", deep="#3a3048", dark="#807890", light="#d0c8e0"),
            accent=R("#c0a040", deep="#4a3a08", dark="#907020", light="#f0e080"),
            metal=R("#c0a040"), outline="#0c0418", eye_glow=hexc("#e070ff"), magic=hexc("#c060ff"),
            aura=hexc("#a040ff"),
            feats={"hood": R("#4a2070", deep="#12061e", dark="#321450", light="#7040a0"),
                   "robe": R("#5a2b8a", deep="#1a0a30", dark="#3e1c62", light="#8a50c0"),
                   "cape": R("#2a1044", deep="#0a0418", dark="#1a0a30", light="#4a2070"), "claws": True})),
        ("boss_ulrik", dict(
            scale=1.30, build={"chest_r": 12.5},
            skin=R("#e0b090", deep="#6a3a24", dark="#c08a68", light="#f8d0b0"),
            hair=R("#e8c060"),
            top=R("#2b6a9a", deep="#0a2440", dark="#1c4a72", light="#5a9acc"),
            bottom=R("#5a4a3a", deep="#1a1408", dark="#3e3226", light="#7a6a58"),
            boots=R("#6a6a6a", deep="#202020", dark="#4a4a4a", light="#9a9a9a"),
            gloves=R("#6a5040", deep="#20140c", dark="#4a382a", light="#8a7058"),
            accent=R("#4a3020", deep="#180c04", dark="#342012", light="#6a4a34"),
            metal=R("#a8b8c8", deep="#3a4858", dark="#788898", light="#e8f0ff"), outline="#081828",
            magic=hexc("#80d0ff"),
            feats={"viking": True, "horns": (6, R("#f0e8d0", deep="#6a604a", dark="#c0b498", light="#ffffff")),
                   "beard": R("#e8c060", deep="#6a4a10", dark="#c09a38", light="#fff0a0"), "weapon": "axe",
                   "fur": R("#d8d8d0", deep="#5a5a50", dark="#a8a8a0", light="#ffffff")})),
        ("boss_ulrikfull", dict(
            scale=1.33, build={"chest_r": 13.0, "arm_r": 4.8},
            skin=R("#c0e0ff", deep="#3a5a8a", dark="#90b8e8", light="#f0f8ff"),
            hair=R("#ffffff"),
            top=R("#1a4aff", deep="#06124a", dark="#1030b0", light="#6a9aff"),
            bottom=R("#1030b0", deep="#040a30", dark="#0a2070", light="#3a6aff"),
            boots=R("#a8d8ff", deep="#2a5a8a", dark="#70a8e0", light="#ffffff"),
            gloves=R("#a8d8ff", deep="#2a5a8a", dark="#70a8e0", light="#ffffff"),
            accent=R("#ffffff", deep="#5a7aa0", dark="#c0d8f0", light="#ffffff"),
            metal=R("#c8f0ff", deep="#3a7aa0", dark="#90c8e8", light="#ffffff"), outline="#040a30",
            eye_glow=hexc("#a0ffff"), magic=hexc("#a0ffff"), aura=hexc("#60d0ff"),
            feats={"viking": True, "horns": (11, R("#c8f0ff", deep="#3a7aa0", dark="#90c8e8", light="#ffffff")),
                   "beard": R("#ffffff", deep="#6a8aa8", dark="#c8dcf0", light="#ffffff"), "weapon": "axe",
                   "blade": R("#a0f0ff", deep="#2a7aa0", dark="#60c8f0", light="#ffffff"),
                   "pauldron": R("#a0f0ff", deep="#2a7aa0", dark="#60c8f0", light="#ffffff"), "spikes": True,
                   "fur": R("#ffffff", deep="#6a8aa8", dark="#c8dcf0", light="#ffffff")})),
        ("boss_gundarnormal", dict(
            scale=1.34, skin=R("#9a2b2b", deep="#3a0a0a", dark="#701c1c", light="#c85048"),
            hair=R("#1a0a0a"),
            top=R("#2a2228", deep="#0a0608", dark="#1a1418", light="#4a3e46"),
            bottom=R("#2a2228", deep="#0a0608", dark="#1a1418", light="#4a3e46"),
            boots=R("#3a2a30", deep="#0a0608", dark="#2a1e22", light="#5a4850"),
            gloves=R("#9a2b2b", deep="#3a0a0a", dark="#701c1c", light="#c85048"),
            accent=R("#6a1a1a", deep="#200404", dark="#4a1010", light="#9a3030"),
            metal=R("#b0a8a0", deep="#3a3430", dark="#807870", light="#e8e0d8"), outline="#1a0404",
            eye_glow=hexc("#ffd040"), magic=hexc("#ff4020"),
            feats={"horns": (6, R("#e8dcc0", deep="#5a4a30", dark="#b0a080", light="#ffffff")), "hairback": True,
                   "pauldron": R("#3a2e34", deep="#0a0608", dark="#2a1e22", light="#6a5a64"), "spikes": True,
                   "weapon": "sword", "plate": R("#3a2e34", deep="#0a0608", dark="#2a1e22", light="#6a5a64")})),
        ("boss_gundarblaze", dict(
            scale=1.36, skin=R("#ff5a10", deep="#6a1000", dark="#c83a08", light="#ffa050"),
            hair=R("#ffd040"),
            top=R("#3a1a10", deep="#100404", dark="#2a1008", light="#5a2a18"),
            bottom=R("#3a1a10", deep="#100404", dark="#2a1008", light="#5a2a18"),
            boots=R("#4a2010", deep="#100404", dark="#301408", light="#7a3818"),
            gloves=R("#ff5a10", deep="#6a1000", dark="#c83a08", light="#ffa050"),
            accent=R("#ffd040", deep="#7a4000", dark="#e09010", light="#fff4a0"),
            metal=R("#ffd040"), outline="#2a0400", eye_glow=hexc("#ffffa0"), magic=hexc("#ffb020"),
            aura=hexc("#ff8020"),
            feats={"horns": (8, R("#3a2010", deep="#100404", dark="#2a1408", light="#6a4020")),
                   "flamehair": R("#ffb020", deep="#a02000", dark="#ff6a10", light="#fff080"),
                   "pauldron": R("#5a2a18", deep="#100404", dark="#3a1a10", light="#8a4a28"), "spikes": True,
                   "weapon": "flamesword", "blade": R("#ffb020", deep="#a02000", dark="#ff6a10", light="#fff8c0")})),
        ("boss_gundar", dict(
            scale=1.39, build={"chest_r": 13.0, "arm_r": 4.8, "hand_r": 5.4},
            skin=R("#600018", deep="#1a0006", dark="#400010", light="#902030"),
            hair=R("#100008"),
            top=R("#18080c", deep="#040002", dark="#0e0406", light="#30141c"),
            bottom=R("#18080c", deep="#040002", dark="#0e0406", light="#30141c"),
            boots=R("#28101a", deep="#040002", dark="#180810", light="#4a2030"),
            gloves=R("#600018", deep="#1a0006", dark="#400010", light="#902030"),
            accent=R("#ff3050", deep="#600010", dark="#c01830", light="#ff90a0"),
            metal=R("#ff3050"), outline="#000000", eye_glow=hexc("#ff2040"), magic=hexc("#ff2040"),
            aura=hexc("#ff1030"),
            feats={"horns": (10, R("#2a2024", deep="#080406", dark="#1a1216", light="#5a4a50")), "hairback": True,
                   "wings": R("#40101c", deep="#100004", dark="#280810", light="#6a2030"),
                   "pauldron": R("#30141c", deep="#040002", dark="#1a0a0e", light="#5a2a36"), "spikes": True,
                   "weapon": "greatsword", "claws": True,
                   "blade": R("#40404a", deep="#0a0a10", dark="#24242c", light="#ff5060"),
                   "plate": R("#30141c", deep="#040002", dark="#1a0a0e", light="#5a2a36")})),
    ]


def sheets():
    specs = boss_specs()
    for i, (name, design) in enumerate(specs):
        boss = Boss(design)
        b = boss.build
        ground = boss.frame[1] - 2
        hip_y = ground - (b.thigh + b.shin) - b.leg_r * 0.6
        base = Pose(x=boss.frame[0] * 0.5, y=hip_y, lean=6, extra={"aura": 0.5 + 0.05 * i})
        heavy = i / (len(specs) - 1)
        sh = Sheet(name, *boss.frame)
        for st, (length, loop) in BOSS_STATES.items():
            poses = boss_motion(st, base, heavy, 1.0, boss.weapon_reach > 0)
            sh.tag(st, [boss.draw(p) for p in poses], durations(length, len(poses)))
        yield sh
