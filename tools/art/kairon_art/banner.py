"""The house banner: the game's own 320x50 banner, drawn at two pixels a dp (640x100), shown
where no ad network serves. Two tags, each promoting one campaign: "story" (the teal story
form on the ridge at dusk) and "super" (the super form facing a boss in the ruined arena).
The words and the button are the game's own text and UI drawn over it; the art leaves the
middle calm for them, and the top-left corner for the "Ad" marker."""

from . import backdrops, bosses, fighters
from .kit import Canvas, hexc, mix, dither
from .rig import Pose
from .sheet import Sheet

BW, BH = 640, 100


def scaled(cv, k):
    out = Canvas(cv.w * k, cv.h * k)
    for y in range(cv.h):
        for x in range(cv.w):
            c = cv.get(x, y)
            if c is not None:
                for dy in range(k):
                    for dx in range(k):
                        out.put(x * k + dx, y * k + dy, c)
    return out


def panel(cv, x0, x1, top, bottom, shade):
    """The calm middle for the words: the scene darkened toward a band of the place's colour."""
    for y in range(BH):
        for x in range(x0, x1):
            c = cv.get(x, y)
            t = min(1.0, (x - x0) / 60.0, (x1 - x) / 60.0)
            base = mix(hexc(top), hexc(bottom), y / (BH - 1))
            if c is None:
                cv.put(x, y, base)
            elif dither(x, y, t * 0.85):
                cv.put(x, y, mix(c, base, 0.85))
            else:
                cv.put(x, y, mix(c, shade, 0.5))


def frame(cv, light, dark):
    for x in range(BW):
        cv.put(x, 0, light)
        cv.put(x, 1, light)
        cv.put(x, BH - 1, dark)
        cv.put(x, BH - 2, dark)
    for y in range(BH):
        cv.put(0, y, light)
        cv.put(1, y, light)
        cv.put(BW - 1, y, dark)
        cv.put(BW - 2, y, dark)


def story_art():
    far = next(s for s in backdrops.ridge_country() if s.name == "bg_ridge_far").frames[0][0]
    mid = next(s for s in backdrops.ridge_country() if s.name == "bg_ridge_mid").frames[0][0]
    cv = Canvas(BW, BH)
    for x in range(BW):
        for y in range(BH):
            c = far.get((x // 2) % far.w, 100 + y // 2)
            if c is not None:
                cv.put(x, y, c)
            m = mid.get((x // 2 + 40) % mid.w, 60 + y // 2)
            if m is not None:
                cv.put(x, y, m)
    blue = fighters.BlueKairon()
    hero = blue.draw(Pose(x=23, y=29.5, fs=10, fe=35, bs=-14, be=30, extra={"wind": 0.25, "flow": 0.6}))
    cv.paste(scaled(hero, 2), 14, 6)
    panel(cv, 120, 520, "#2a1030", "#5a2030", hexc("#1a0818"))
    frame(cv, hexc("#ffd090"), hexc("#4a1a14"))
    return cv


def super_art():
    far = next(s for s in backdrops.super_() if s.name == "bg_super_far").frames[0][0]
    mid = next(s for s in backdrops.super_() if s.name == "bg_super_mid").frames[0][0]
    cv = Canvas(BW, BH)
    for x in range(BW):
        for y in range(BH):
            c = far.get((x // 2) % far.w, 110 + y // 2)
            if c is not None:
                cv.put(x, y, c)
            m = mid.get((x // 2) % mid.w, 50 + y // 2)
            if m is not None:
                cv.put(x, y, m)
    sup = fighters.SuperKairon()
    hero = sup.draw(Pose(x=34, y=61 - 19 - 3.0, lean=8, fs=70, fe=20, bs=-30, be=60, fh=20, fk=12, bh=-16,
                         bk=6, face="angry", extra={"aura": 0.9, "wind": 0.5}))
    cv.paste(scaled(hero, 1), 30, 30)
    # a boss looming at the right, cut by the frame
    boss = bosses.Boss(dict(bosses.boss_specs())["boss_gundarblaze"])
    bb = boss.build
    hip = boss.frame[1] - 2 - (bb.thigh + bb.shin) - bb.leg_r * 0.6
    b = boss.draw(Pose(x=boss.frame[0] * 0.5, y=hip, lean=6, face="angry", extra={"aura": 0.6}))
    cv.paste(b, BW - 175, -4)
    panel(cv, 110, 500, "#140818", "#3a1430", hexc("#0a0410"))
    frame(cv, hexc("#ff9ac4"), hexc("#1a0814"))
    return cv


def sheets():
    sh = Sheet("house_banner", BW, BH)
    sh.tag("story", [story_art()], 1000)
    sh.tag("super", [super_art()], 1000)
    yield sh
