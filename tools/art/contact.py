#!/usr/bin/env python3
"""A contact sheet of a folder of screenshots: each picture scaled down in a grid, named
under it, in file-name order (the gallery's names start with the scene's index).

    python3 tools/art/contact.py FOLDER OUT.png [COLUMNS]"""

import os
import sys

from PIL import Image, ImageDraw

CELL_W, CELL_H, LABEL = 320, 180, 16


def main(argv):
    folder, out = argv[1], argv[2]
    cols = int(argv[3]) if len(argv) > 3 else 4
    names = sorted(n for n in os.listdir(folder)
                   if n.endswith(".png") and os.path.join(folder, n) != os.path.abspath(out)
                   and n != os.path.basename(out))
    rows = (len(names) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * CELL_W, rows * (CELL_H + LABEL)), (18, 18, 24))
    draw = ImageDraw.Draw(sheet)
    for i, name in enumerate(names):
        with Image.open(os.path.join(folder, name)) as im:
            cell = im.convert("RGB").resize((CELL_W, CELL_H), Image.LANCZOS)
        x, y = (i % cols) * CELL_W, (i // cols) * (CELL_H + LABEL)
        sheet.paste(cell, (x, y))
        draw.text((x + 4, y + CELL_H + 2), os.path.splitext(name)[0], fill=(230, 230, 230))
    sheet.save(out, optimize=True)


if __name__ == "__main__":
    main(sys.argv)
