#!/usr/bin/env python3
"""Writes every sprite sheet of the game into the folder given (assets/sprites by default).
Deterministic: the same script gives byte-identical files.

    python3 tools/art/generate.py [OUTDIR] [NAME ...]"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from kairon_art import catalogue  # noqa: E402


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out = argv[1] if len(argv) > 1 else os.path.join(here, "..", "..", "assets", "sprites")
    only = set(argv[2:])
    os.makedirs(out, exist_ok=True)
    total = 0
    for sheet in catalogue.all_sheets(only):
        size = sheet.write(out)
        total += size
        print("%-28s %4d frames %7d bytes" % (sheet.name, len(sheet.frames), size))
    print("total %d bytes" % total)


if __name__ == "__main__":
    main(sys.argv)
