#!/usr/bin/env python3
"""Writes every sprite sheet of the game into the folder given (assets/sprites by default).
Deterministic: the same script gives byte-identical files.

    python3 tools/art/generate.py [OUTDIR] [NAME ...]"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from kairon_art import catalogue  # noqa: E402
from kairon_art.sheet import APP  # noqa: E402


def hand_made(path):
    """A sheet an artist exported (its meta.app is not ours) is never drawn over."""
    try:
        with open(path) as f:
            app = json.load(f).get("meta", {}).get("app")
    except (OSError, ValueError, AttributeError):
        return False
    return app is not None and app != APP


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out = argv[1] if len(argv) > 1 else os.path.join(here, "..", "..", "assets", "sprites")
    only = set(argv[2:])
    os.makedirs(out, exist_ok=True)
    total = 0
    for sheet in catalogue.all_sheets(only):
        if hand_made(os.path.join(out, sheet.name + ".json")):
            print("%-28s kept: exported by another tool" % sheet.name)
            continue
        size = sheet.write(out)
        total += size
        print("%-28s %4d frames %7d bytes" % (sheet.name, len(sheet.frames), size))
    print("total %d bytes" % total)


if __name__ == "__main__":
    main(sys.argv)
