#!/usr/bin/python3
"""The game's fonts, cut down to the letters it writes.

DejaVu Sans covers thousands of characters; the game writes English, Portuguese and Spanish,
so it ships each face with Latin-1, the few Windows-1252 extras, the punctuation, arrows and
shapes its screens use, and any other character its own texts hold. That keeps the browser's
download small: the full faces were most of it. Hinting, kerning and the name table (with the
copyright and licence strings) are kept, so the text looks as it did with the full faces; the
licence itself is assets/fonts/LICENSE.

The full faces come from Debian's fonts-dejavu-core; the subsetter is Debian's fontTools
(python3-fonttools), hence /usr/bin/python3 above rather than whatever python3 is first.

    tools/fonts/subset.py           writes assets/fonts/DejaVuSans.ttf and DejaVuSans-Bold.ttf
    tools/fonts/subset.py --check   fails if a character of the game's texts is not in them
"""

import argparse
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = pathlib.Path("/usr/share/fonts/truetype/dejavu")
FACES = ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf")

# What the three languages and the screens need whether or not a text holds it today.
RANGES = (
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x00FF),  # Latin-1: every accent of Portuguese and Spanish, ¡ ¿ º ª « »
    (0x0152, 0x0153),  # Œ œ
    (0x0160, 0x0161),  # Š š
    (0x0178, 0x0178),  # Ÿ
    (0x017D, 0x017E),  # Ž ž
    (0x2010, 0x2027),  # dashes, quotes, bullet, ellipsis
    (0x2030, 0x2030),  # ‰
    (0x2039, 0x203A),  # ‹ ›
    (0x20AC, 0x20AC),  # €
    (0x2122, 0x2122),  # ™
    (0x2190, 0x2199),  # arrows
    (0x2212, 0x2212),  # minus
    (0x25A0, 0x25A1),  # ■ □
    (0x25B2, 0x25B2),  # ▲
    (0x25B6, 0x25B6),  # ▶
    (0x25BC, 0x25BC),  # ▼
    (0x25C0, 0x25C0),  # ◀
    (0x25CB, 0x25CB),  # ○
    (0x25CF, 0x25CF),  # ●
    (0x2713, 0x2713),  # ✓
    (0x2717, 0x2717),  # ✗
)

# Where the game's texts are: the scenes, templates, project and any string tables under
# assets/, and the literals of the code (comments too, which costs a glyph at most).
TEXT_GLOBS = ("assets/**/*.json", "assets/**/*.txt", "src/**/*.cpp", "src/**/*.h", "web/*.js", "web/*.html")


def text_characters():
    found = {}
    for pattern in TEXT_GLOBS:
        for path in sorted(ROOT.glob(pattern)):
            for ch in path.read_text(encoding="utf-8", errors="replace"):
                if ord(ch) >= 0x20 and ch not in found:
                    found[ch] = path.relative_to(ROOT)
    return found


def wanted():
    codes = set()
    for first, last in RANGES:
        codes.update(range(first, last + 1))
    return codes


def write(out_dir):
    text = text_characters()
    codes = wanted() | {ord(ch) for ch in text}
    codes.discard(0xFFFD)  # a byte that is not UTF-8, not a character of ours
    for face in FACES:
        options = subset.Options()
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.name_languages = ["*"]
        options.name_legacy = True
        options.notdef_outline = True
        options.hinting = True
        font = subset.load_font(str(SOURCE / face), options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=sorted(codes))
        subsetter.subset(font)
        # A fixed timestamp, so that the same input writes the same bytes.
        font["head"].modified = font["head"].created
        subset.save_font(font, str(out_dir / face), options)
        print(f"{out_dir / face}: {(out_dir / face).stat().st_size} bytes")


def check(font_dir):
    text = text_characters()
    problems = []
    for face in FACES:
        have = TTFont(str(font_dir / face)).getBestCmap()
        full = TTFont(str(SOURCE / face)).getBestCmap()
        for code in sorted(wanted() & set(full)):
            if code not in have:
                problems.append(f"{face}: U+{code:04X} ({chr(code)}) is missing")
        for ch, where in text.items():
            if ord(ch) != 0xFFFD and ord(ch) not in have:
                problems.append(f"{face}: U+{ord(ch):04X} ({ch}), written in {where}, is missing")
    for p in problems:
        print(f"fonts: {p}", file=sys.stderr)
    if problems:
        print("fonts: tools/fonts/subset.py writes the faces again", file=sys.stderr)
        return 1
    print(f"fonts: the {len(FACES)} faces hold every character of the game's texts")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only check the committed faces")
    parser.add_argument("--out", type=pathlib.Path, default=ROOT / "assets/fonts")
    args = parser.parse_args()
    if args.check:
        return check(args.out)
    write(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
