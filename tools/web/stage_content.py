#!/usr/bin/python3
"""Stages what the browser page preloads, smaller than the source tree's:

  OUT/content/   content/ with JSON written compactly and PNGs recompressed
                 losslessly (optipng); read-me files left out
  OUT/fonts/     the two DejaVu faces cut down to the characters the game can
                 show (Latin, punctuation, arrows and signs)

The page mounts OUT/fonts/* where the desktop finds them
(/usr/share/fonts/truetype/dejavu/), so the text code is the same.
Usage: stage_content.py CONTENT_DIR OUT_DIR
"""
import json
import os
import shutil
import subprocess
import sys

FONTS = ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
         "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"]
# Printable ASCII, Latin-1, general punctuation (dashes, quotes, ellipsis),
# arrows, multiplication and minus signs, a check and a cross mark.
CHARACTERS = [(0x20, 0x7E), (0xA0, 0xFF), (0x2010, 0x2027), (0x2030, 0x203A),
              (0x2190, 0x2193), (0x2212, 0x2212), (0x2713, 0x2717)]


def stage_content(src, out):
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        rel = os.path.relpath(folder, src)
        target = os.path.join(out, rel)
        os.makedirs(target, exist_ok=True)
        for name in sorted(files):
            if name.lower() == "readme.md":
                continue
            s, d = os.path.join(folder, name), os.path.join(target, name)
            if name.endswith(".json"):
                with open(s, encoding="utf-8") as f:
                    data = json.load(f)
                with open(d, "w", encoding="utf-8") as f:
                    json.dump(data, f, separators=(",", ":"), ensure_ascii=False)
            elif name.endswith(".png"):
                shutil.copyfile(s, d)
                # Lossless: same pixels, better deflate, no metadata chunks.
                subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", d], check=True)
            else:
                shutil.copyfile(s, d)


def stage_fonts(out):
    from fontTools import subset
    os.makedirs(out, exist_ok=True)
    unicodes = [c for lo, hi in CHARACTERS for c in range(lo, hi + 1)]
    for path in FONTS:
        options = subset.Options()
        options.layout_features = ["kern", "liga"]
        options.hinting = False  # drawn at device pixels, large: hints add size, not clarity
        options.name_IDs = [1, 2]
        options.notdef_outline = True
        font = subset.load_font(path, options)
        sub = subset.Subsetter(options)
        sub.populate(unicodes=unicodes)
        sub.subset(font)
        subset.save_font(font, os.path.join(out, os.path.basename(path)), options)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    src, out = sys.argv[1], sys.argv[2]
    shutil.rmtree(out, ignore_errors=True)
    stage_content(src, os.path.join(out, "content"))
    stage_fonts(os.path.join(out, "fonts"))


if __name__ == "__main__":
    main()
