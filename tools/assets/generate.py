#!/usr/bin/env python3
"""Regenerate every sprite and sound of the game from code.

Usage: python3 tools/assets/generate.py [--jobs N] [--sprites-only | --sounds-only | --icons-only] [--root DIR]

Writes content/sprites/** (PNG) and content/sounds/*.ogg (Ogg Vorbis), plus a README in each
folder listing the files, the desktop icon in every size under
packaging/icons/hicolor/ and the web page's icons under packaging/icons/web/
(under --root DIR instead of the source tree, to compare). Output is the same on every run, so regenerated files only show up
in git when the drawing code changed.
"""
import argparse
import importlib
import multiprocessing
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SPRITES = os.path.join(ROOT, "content", "sprites")
SOUNDS = os.path.join(ROOT, "content", "sounds")
ICONS = os.path.join(ROOT, "packaging", "icons")

from app_icon import SIZES as ICON_SIZES        # noqa: E402
from app_icon import icon_path                  # noqa: E402
from app_icon import WEB_ICONS                  # noqa: E402
from balls import SKIN_NAMES                    # noqa: E402
from icons import PURPOSE as ICON_PURPOSE       # noqa: E402
from marks import COLORS, MARK_NAMES            # noqa: E402
from sounds import SOUNDS as SOUND_TABLE        # noqa: E402


def sprite_jobs():
    """(relative path, module, function, args, purpose) for every sprite."""
    jobs = []
    for k in range(len(SKIN_NAMES)):
        for c in COLORS:
            jobs.append((f"balls/skin{k}_{c.lower()}.png", "balls", "ball_sprite", (k, c),
                         f"ball, skin {k} ({SKIN_NAMES[k]}), {c}, mark: {MARK_NAMES[c]}; 128x128"))
    for k in range(len(SKIN_NAMES)):
        jobs.append((f"skins/skin{k}_icon.png", "balls", "skin_icon", (k,),
                     f"shop picture of skin {k} ({SKIN_NAMES[k]}); 256x256"))
    for c in COLORS:
        jobs.append((f"spots/spot_{c.lower()}.png", "balls", "spot_sprite", (c,),
                     f"parking spot, {c}, mark: {MARK_NAMES[c]}; 160x160"))
    for c in COLORS:
        jobs.append((f"pieces/gate_{c.lower()}.png", "pieces", "gate", (c,),
                     f"gate, {c}, mark: {MARK_NAMES[c]}, stretched to its collider; 256x64"))
        jobs.append((f"pieces/switch_{c.lower()}.png", "pieces", "switch", (c,),
                     f"gate switch, {c}, mark: {MARK_NAMES[c]}; 96x96"))
    jobs += [
        ("pieces/wall.png", "pieces", "wall", (), "wall block, stretched to its collider; 128x128"),
        ("pieces/wall_disc.png", "pieces", "wall_disc", (), "round wall pillar; 128x128"),
        ("pieces/sweeper.png", "pieces", "sweeper", (), "sweeper bar, hazard stripes, stretched; 256x64"),
        ("pieces/track.png", "pieces", "track", (), "sweeper line track, stretched along it; 128x32"),
        ("pieces/track_ring.png", "pieces", "track_ring", (), "turning sweeper's round track; 256x256"),
        ("pieces/arrow.png", "pieces", "arrow", (), "chevron: the way a sweeper sets off (+x); 64x64"),
        ("pieces/mud.png", "pieces", "mud", (), "mud ground (half speed), stretched; 128x128"),
        ("pieces/boost.png", "pieces", "boost", (), "boost ground (double speed), stretched; 128x128"),
    ]
    jobs += [
        ("dot.png", "world", "dot", (), "path dot, white soft dot tinted with the ball colour; 32x32"),
        ("turn_ring.png", "world", "turn_ring", (),
         "turn mark: white ring in a dark rim, tinted with the ball colour; 128x128"),
        ("contact_mark.png", "world", "contact_mark", (), "red spiked ring where two balls touched; 192x192"),
        ("coin.png", "world", "coin", (), "coin on the ground and coin counters; 96x96"),
        ("ground.png", "world", "ground", (), "playing ground, tileable soft tiles; 512x512"),
        ("block.png", "world", "block", (), "obstacle block; 128x128"),
        ("packs/first.png", "packs", "picture", ("first",),
         "pack list picture of the first pack: two trails round each other; 256x256"),
        ("packs/walls.png", "packs", "picture", ("walls",), "pack list picture: a trail round a wall; 256x256"),
        ("packs/sweepers.png", "packs", "picture", ("sweepers",), "pack list picture: a sweeper on its track; 256x256"),
        ("packs/mud_boost.png", "packs", "picture", ("mud_boost",), "pack list picture: mud and boost ground; 256x256"),
        ("packs/gates.png", "packs", "picture", ("gates",), "pack list picture: a gate and its switch; 256x256"),
        ("ui/panel.png", "ui", "panel", (), "panel frame, white rounded, soft border (tint); 512x512"),
        ("ui/button.png", "ui", "button", (), "pill button, white with a lip (tint); 512x160"),
        ("ui/round_button.png", "ui", "round_button", (), "round button (tint); 192x192"),
        ("ui/ring.png", "ui", "ring", (), "glowing ring (tint), marks the level to play next; 256x256"),
        ("ui/bar_back.png", "ui", "bar_back", (), "progress bar background; 512x64"),
        ("ui/bar_fill.png", "ui", "bar_fill", (),
         "progress bar fill, white (tint), fits inside bar_back; 512x64"),
        ("ui/title.png", "ui", "title", (), "title logo \"Tintrail\"; 1024x384"),
        ("ui/splash_bg.png", "ui", "splash", (), "splash background (stretch to 1080x1920); 540x960"),
        ("ui/item_box.png", "ui", "item_box", (), "frame of a shop item (normal_box); 880x200"),
        ("ui/item_box_selected.png", "ui", "item_box_selected", (),
         "frame of the selected shop item, gold rim (select_box); 880x200"),
        ("ads/ad_banner_box.png", "ads", "banner_box", (), "stand-in box banner \"TEST AD\"; 300x250"),
        ("ads/ad_banner_strip.png", "ads", "banner_strip", (),
         "stand-in strip banner \"TEST AD\"; 640x100"),
        ("moregames/game1.png", "ads", "game_stack", (), "more-games icon: Tower Pop; 256x256"),
        ("moregames/game2.png", "ads", "game_rocket", (), "more-games icon: Star Hopper; 256x256"),
        ("moregames/game3.png", "ads", "game_fish", (), "more-games icon: Bubble Reef; 256x256"),
    ]
    for name, purpose in ICON_PURPOSE.items():
        jobs.append((f"ui/icons/{name}.png", "icons", "icon", (name,),
                     f"icon: {purpose}; 128x128 white"))
    return jobs


def _render(job):
    rel, module, func, args, _ = job
    cv = getattr(importlib.import_module(module), func)(*args)
    path = os.path.join(SPRITES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    cv.save(path)
    return rel


def _sound(name):
    from synth import write_ogg
    fn, _ = SOUND_TABLE[name]
    path = os.path.join(SOUNDS, name + ".ogg")
    write_ogg(path, fn())
    return name + ".ogg"


def _icon(size):
    from app_icon import app_icon
    path = os.path.join(ICONS, icon_path(size))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    app_icon(size).save(path)
    return os.path.relpath(path, ROOT)


def _web_icon(entry):
    from app_icon import app_icon
    rel, size, shape = entry
    path = os.path.join(ICONS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    app_icon(size, shape).save(path)
    return os.path.relpath(path, ROOT)


def write_sprite_readme(jobs):
    lines = [
        "# Sprites",
        "",
        "Generated by `python3 tools/assets/generate.py`; do not edit by hand.",
        "World sprites use 100 px = 1 world unit (a ball is 1.28 units across, its disc about 1.15;",
        "a spot is 1.6 units). Every colour has a shape mark so colour-blind players can tell",
        "balls and spots apart:",
        "",
        "| Colour | Mark |",
        "|---|---|",
    ]
    lines += [f"| {c} | {MARK_NAMES[c]} |" for c in COLORS]
    lines += ["", "Skins: " + ", ".join(f"{k} {n}" for k, n in enumerate(SKIN_NAMES)) + ".", "",
              "| File | Purpose |", "|---|---|"]
    lines += [f"| `{rel}` | {purpose} |" for rel, _, _, _, purpose in jobs]
    with open(os.path.join(SPRITES, "README.md"), "w") as f:
        f.write("\n".join(lines) + "\n")


def write_sound_readme():
    lines = ["# Sounds", "",
             "Generated by `python3 tools/assets/generate.py`: synthesised as 16-bit mono at 22050 Hz,",
             "stored as Ogg Vorbis (quality 6, oggenc from vorbis-tools).", "",
             "| File | Purpose |", "|---|---|"]
    lines += [f"| `{n}.ogg` | {p} |" for n, (_, p) in SOUND_TABLE.items()]
    with open(os.path.join(SOUNDS, "README.md"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    group = ap.add_mutually_exclusive_group()
    group.add_argument("--sprites-only", action="store_true")
    group.add_argument("--sounds-only", action="store_true")
    group.add_argument("--icons-only", action="store_true")
    ap.add_argument("--root", default=ROOT, help="write under this folder instead of the source tree")
    opts = ap.parse_args()
    global SPRITES, SOUNDS, ICONS  # the workers are forked after this and see the new ones
    SPRITES = os.path.join(opts.root, "content", "sprites")
    SOUNDS = os.path.join(opts.root, "content", "sounds")
    ICONS = os.path.join(opts.root, "packaging", "icons")
    jobs = sprite_jobs()
    os.makedirs(SPRITES, exist_ok=True)
    os.makedirs(SOUNDS, exist_ok=True)
    every = not (opts.sprites_only or opts.sounds_only or opts.icons_only)
    work = []
    if every or opts.sprites_only:
        work += [("sprite", j) for j in jobs]
    if every or opts.sounds_only:
        work += [("sound", n) for n in SOUND_TABLE]
    if every or opts.icons_only:
        work += [("icon", n) for n in ICON_SIZES]
        work += [("web_icon", e) for e in WEB_ICONS]
    with multiprocessing.Pool(max(1, opts.jobs)) as pool:
        for done in pool.imap_unordered(_run, work):
            print("wrote", done)
    if every or opts.sprites_only:
        write_sprite_readme(jobs)
    if every or opts.sounds_only:
        write_sound_readme()


def _run(item):
    kind, what = item
    return {"sprite": _render, "sound": _sound, "icon": _icon, "web_icon": _web_icon}[kind](what)


if __name__ == "__main__":
    main()
