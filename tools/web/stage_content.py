#!/usr/bin/python3
"""Stages what the browser page preloads, smaller than the source tree's:

  OUT/content/   content/ with JSON written compactly and PNGs cut to a
                 palette of at most 256 colours with alpha (pngquant, kept
                 only where it holds every sprite within its quality floor),
                 then recompressed (optipng); read-me files and the bot's
                 plan file left out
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


# Content the page never reads: the read-me files, and the plans the bot
# (--autoplay) reads, which the page does not run (the node build reads the
# source tree's content; without the file the bot would solve each level).
LEFT_OUT = {"readme.md", "level_plans.json"}


def stage_content(src, out):
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        rel = os.path.relpath(folder, src)
        target = os.path.join(out, rel)
        os.makedirs(target, exist_ok=True)
        for name in sorted(files):
            if name.lower() in LEFT_OUT:
                continue
            s, d = os.path.join(folder, name), os.path.join(target, name)
            if name.endswith(".json"):
                with open(s, encoding="utf-8") as f:
                    data = json.load(f)
                with open(d, "w", encoding="utf-8") as f:
                    json.dump(data, f, separators=(",", ":"), ensure_ascii=False)
            elif name.endswith(".png"):
                stage_png(s, d, os.path.relpath(s, src).replace(os.sep, "/"))
            else:
                shutil.copyfile(s, d)


# pngquant's quality floor (0-100): a sprite it cannot hold to this is kept
# whole. At 90 the worst sprite measured 45 dB PSNR against its source, most
# over 65 dB; side by side no difference shows.
PNG_QUALITY = "90-100"
PNGQUANT_TOO_LOW, PNGQUANT_LARGER = 99, 98
# Kept whole: the full-screen background, a smooth gradient drawn at twice
# its pixels, where a palette's dither shows as speckle.
KEEP_WHOLE = {"sprites/ui/splash_bg.png"}


def quantize_png(src, dst):
    """True when pngquant wrote a smaller palette copy within the floor."""
    r = subprocess.run(["pngquant", "--quality", PNG_QUALITY, "--strip", "--skip-if-larger",
                        "--force", "--output", dst, src])
    if r.returncode in (PNGQUANT_TOO_LOW, PNGQUANT_LARGER):
        return False
    if r.returncode != 0:
        raise SystemExit(f"pngquant failed on {src} ({r.returncode})")
    return True


def stage_png(src, dst, rel):
    if rel in KEEP_WHOLE or not quantize_png(src, dst):
        shutil.copyfile(src, dst)
    # Lossless from here: better deflate, no metadata chunks.
    subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", dst], check=True)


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
