#!/usr/bin/env python3
"""Build one contact-sheet PNG of generated sprites, for looking them over.

Usage: python3 tools/assets/preview.py OUT.png [GLOB ...]   (globs under content/sprites)
"""
import glob
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from canvas import Canvas, hexc, rrect        # noqa: E402
from png import read_png                      # noqa: E402

SPRITES = os.path.normpath(os.path.join(HERE, "..", "..", "content", "sprites"))


def load(path):
    w, h, data = read_png(path)
    cv = Canvas(w, h)
    for i in range(w * h):
        a = data[i * 4 + 3] / 255.0
        cv.r[i] = data[i * 4] / 255.0 * a
        cv.g[i] = data[i * 4 + 1] / 255.0 * a
        cv.b[i] = data[i * 4 + 2] / 255.0 * a
        cv.a[i] = a
    return cv


def main():
    out = sys.argv[1]
    patterns = sys.argv[2:] or ["**/*.png"]
    paths = []
    for p in patterns:
        paths += sorted(glob.glob(os.path.join(SPRITES, p), recursive=True))
    images = [load(p) for p in paths]
    cell = 140
    cols = 8
    rows = []
    row, width = [], 0
    for im in images:   # shrink big images to fit a cell row height of at most 2 cells
        f = max(1, -(-max(im.w, im.h) // (cell * 2)))
        im = im.downsample(f) if f > 1 else im
        if row and width + im.w > cols * cell:
            rows.append(row)
            row, width = [], 0
        row.append(im)
        width += im.w + 6
    if row:
        rows.append(row)
    height = sum(max(im.h for im in r) + 6 for r in rows)
    sheet = Canvas(cols * cell, height)
    sheet.fill(rrect(sheet.w / 2, sheet.h / 2, sheet.w / 2, sheet.h / 2), hexc("#7E93A8"))
    y = 0
    for r in rows:
        x = 0
        for im in r:
            sheet.draw(im, x, y)
            x += im.w + 6
        y += max(im.h for im in r) + 6
    sheet.save(out)
    print(out, len(images), "images")


if __name__ == "__main__":
    main()
