#!/usr/bin/env python3
"""Contact sheets for looking at the art: every frame of each sheet, scaled up, with its tag
name, on a checker background. Writes to the folder given (not into the repository)."""

import json
import os
import sys

from PIL import Image, ImageDraw


def contact(sheet_json, out_png, scale=4, bg=((60, 64, 72), (72, 76, 84)), per_row=None):
    meta = json.load(open(sheet_json))
    img = Image.open(os.path.join(os.path.dirname(sheet_json), meta["meta"]["image"])).convert("RGBA")
    tags = meta["meta"]["frameTags"] or [{"name": "all", "from": 0, "to": len(meta["frames"]) - 1}]
    fw = max(f["frame"]["w"] for f in meta["frames"])
    fh = max(f["frame"]["h"] for f in meta["frames"])
    cols = per_row or max(t["to"] - t["from"] + 1 for t in tags)
    rows = sum((t["to"] - t["from"] + cols) // cols for t in tags)
    W = 90 + cols * (fw * scale + 4)
    H = rows * (fh * scale + 4) + 4
    out = Image.new("RGBA", (W, H), (30, 30, 36, 255))
    d = ImageDraw.Draw(out)
    r = 0
    for t in tags:
        n = t["to"] - t["from"] + 1
        for k in range(n):
            fr = meta["frames"][t["from"] + k]
            f = fr["frame"]
            cell = img.crop((f["x"], f["y"], f["x"] + f["w"], f["y"] + f["h"])).resize((f["w"] * scale, f["h"] * scale), Image.NEAREST)
            x = 90 + (k % cols) * (fw * scale + 4)
            y = 4 + (r + k // cols) * (fh * scale + 4)
            chk = Image.new("RGBA", cell.size)
            cd = ImageDraw.Draw(chk)
            for yy in range(0, cell.size[1], 8 * scale):
                for xx in range(0, cell.size[0], 8 * scale):
                    cd.rectangle([xx, yy, xx + 8 * scale, yy + 8 * scale], fill=bg[((xx + yy) // (8 * scale)) % 2])
            chk.alpha_composite(cell)
            out.paste(chk, (x, y))
            d.text((x + 2, y + 2), "%d ms" % fr["duration"], fill=(255, 255, 0, 255))
        d.text((4, 4 + r * (fh * scale + 4) + 4), t["name"], fill=(255, 255, 255, 255))
        r += (n + cols - 1) // cols
    out.save(out_png)


if __name__ == "__main__":
    src, dst = sys.argv[1], sys.argv[2]
    scale = int(sys.argv[3]) if len(sys.argv) > 3 else 4
    names = sys.argv[4:]
    os.makedirs(dst, exist_ok=True)
    for fn in sorted(os.listdir(src)):
        if fn.endswith(".json") and (not names or fn[:-5] in names):
            contact(os.path.join(src, fn), os.path.join(dst, fn[:-5] + ".png"), scale)
