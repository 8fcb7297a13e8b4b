#!/usr/bin/python3
"""Draws the game's launcher icons from its own sprite sheets: Kairon casting, from the story
sheet, over a square of the title's far backdrop (the aurora sky).

  Android: an adaptive icon (mipmap-anydpi-v26/ic_launcher.xml over a background and a
           foreground layer, 108 dp, the figure inside the middle 66 dp every mask keeps) and
           the legacy 48 dp icon for launchers before Android 8, at every density;
  browser: web/icon-192.png and web/icon-512.png, the figure inside the middle 80% a
           maskable icon keeps.

The sheets are read as assets/sprites holds them (frames found by name, the figure by its
pixels), so after `make art` redraws the characters `make icons` draws the icons from the new
ones. Needs Pillow (python3-pil). usage: tools/art/icons.py [REPOSITORY]
"""
import json
import os
import sys

from PIL import Image, ImageDraw

FIGURE = ("story_kairon", ["magia_right 1", "magia_right 0", "idle 0"])
SKY = "bg_title_far"
DENSITIES = {"mdpi": 1, "hdpi": 1.5, "xhdpi": 2, "xxhdpi": 3, "xxxhdpi": 4}
LAYER_DP, SAFE_DP, LEGACY_DP = 108, 66, 48

ADAPTIVE = """<?xml version="1.0" encoding="utf-8"?>
<!-- Drawn by tools/art/icons.py from the game's sprite sheets; do not edit by hand. -->
<adaptive-icon xmlns:android="http://schemas.android.com/apk/res/android">
    <background android:drawable="@mipmap/ic_launcher_background" />
    <foreground android:drawable="@mipmap/ic_launcher_foreground" />
</adaptive-icon>
"""


def sheet_frame(sprites, sheet, names):
    """The first of `names` the sheet has, as RGBA, cut to the pixels it shows."""
    with open(os.path.join(sprites, sheet + ".json")) as f:
        meta = json.load(f)
    image = Image.open(os.path.join(sprites, meta["meta"]["image"])).convert("RGBA")
    frames = {fr["filename"]: fr["frame"] for fr in meta["frames"]}
    for name in names:
        if name in frames:
            r = frames[name]
            frame = image.crop((r["x"], r["y"], r["x"] + r["w"], r["y"] + r["h"]))
            box = frame.getbbox()
            if box:
                return frame.crop(box)
    sys.exit(f"icons.py: {sheet} has none of the frames {names}")


def scaled(picture, width, height):
    """Pixel art enlarged by nearest neighbour (whole steps where it fits), reduced smoothly."""
    if width >= picture.width and height >= picture.height:
        return picture.resize((width, height), Image.NEAREST)
    return picture.resize((width, height), Image.LANCZOS)


def fit(figure, box):
    """The figure as large as fits a box `box` pixels square: a whole multiple of its pixels
    when it is at least that large, so its pixels stay square."""
    f = min(box / figure.width, box / figure.height)
    if f >= 1:
        f = int(f)
    return scaled(figure, max(1, round(figure.width * f)), max(1, round(figure.height * f)))


def sky_square(sprites):
    with open(os.path.join(sprites, SKY + ".json")) as f:
        meta = json.load(f)
    sky = Image.open(os.path.join(sprites, meta["meta"]["image"])).convert("RGBA")
    side = min(sky.width, sky.height)
    # The top of the sky, where the aurora is, from the middle of the picture.
    left = (sky.width - side) // 2
    return sky.crop((left, 0, left + side, side))


def centred(size, figure, background=None):
    out = background.copy() if background else Image.new("RGBA", (size, size), (0, 0, 0, 0))
    # A soft shadow under the figure keeps it apart from any sky behind it.
    shadow = Image.new("RGBA", figure.size, (6, 8, 20, 150))
    shadow.putalpha(figure.getchannel("A").point(lambda a: 150 if a else 0))
    x, y = (size - figure.width) // 2, (size - figure.height) // 2
    d = max(1, size // 96)
    out.alpha_composite(shadow, (x + d, y + d))
    out.alpha_composite(figure, (x, y))
    return out


def rounded(picture, radius):
    mask = Image.new("L", picture.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, picture.width - 1, picture.height - 1), radius, fill=255)
    out = picture.copy()
    out.putalpha(mask)
    return out


def save(picture, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    picture.save(path, optimize=True)


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    sprites = os.path.join(repo, "assets", "sprites")
    figure = sheet_frame(sprites, *FIGURE)
    sky = sky_square(sprites)
    res = os.path.join(repo, "android", "app", "src", "main", "res")
    for density, k in DENSITIES.items():
        folder = os.path.join(res, "mipmap-" + density)
        layer = round(LAYER_DP * k)
        save(scaled(sky, layer, layer), os.path.join(folder, "ic_launcher_background.png"))
        # Inside the safe circle: the figure's box keeps to 80% of the 66 dp.
        save(centred(layer, fit(figure, round(SAFE_DP * k * 0.8))),
             os.path.join(folder, "ic_launcher_foreground.png"))
        legacy = round(LEGACY_DP * k)
        picture = centred(legacy, fit(figure, round(legacy * 0.78)), scaled(sky, legacy, legacy))
        save(rounded(picture, round(legacy * 0.16)), os.path.join(folder, "ic_launcher.png"))
    anydpi = os.path.join(res, "mipmap-anydpi-v26")
    os.makedirs(anydpi, exist_ok=True)
    with open(os.path.join(anydpi, "ic_launcher.xml"), "w") as f:
        f.write(ADAPTIVE)
    for size in (192, 512):
        picture = centred(size, fit(figure, round(size * 0.56)), scaled(sky, size, size))
        save(picture.convert("RGB"), os.path.join(repo, "web", f"icon-{size}.png"))
    print("icons.py: launcher icons in android/app/src/main/res, web/icon-192.png, web/icon-512.png")


if __name__ == "__main__":
    main()
