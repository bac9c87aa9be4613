#!/usr/bin/env python3
"""From an injected press to the frame that shows it, against a bare SDL window.

Under its own Xvfb display, `tintrail_press_probe` (tools/bench/press_probe.cpp)
injects X input with XTest into the real window and reads a small rectangle
of the window back from the X server (XGetImage) until it changes; the time
between is one sample. Measured, each alternated with the floor
(bench/floor/press_floor.cpp: a bare SDL window that blocks on its events and
redraws at once on a press, a release or a move while pressed), in the same
round:

  press    the main menu's Play button goes down (its pressed colour);
  click    a click on the main menu's Skins button (the panel it opens and
           the dimmed menu behind it), then its close button, again and again;
  pause    a click on a level's pause button (the first frame of the pause
           panel's pop-in), then Resume, again and again;
  drag     a finger held on level 1's ball moves on (the path's next dot).

Prints each sample set's median and the ratio to the floor's. Called by
tools/bench/latency (which builds what it needs) and by tools/bench/report.py.

  tools/bench/latency.py BUILD_DIR [--rounds 3] [--samples 30]
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, ".."))
import idle  # noqa: E402
from driver import Game  # noqa: E402

W, H = 540, 960
# Patches that only the answer changes: the menu beside the Skins panel
# (dimmed by its backdrop), the board under the pause panel's backdrop.
SKINS_PATCH = (26, 376, 8, 8)
PAUSE_PATCH = (150, 556, 8, 8)
AWAY = (20, 440)  # off every button of the main menu
DRAG_LEVEL = 1
DRAG_STEP = 70  # window pixels from the ball


def probe(build, display, title, mode, at, away, rect, samples, gap_ms=250):
    """The probe's samples in ms (None: no change seen within 1 s)."""
    out = subprocess.run([os.path.join(build, "tintrail_press_probe"), title, mode, *map(str, at), *map(str, away),
                          *map(str, rect), str(samples), str(gap_ms)],
                         env=idle.env_for(display), check=True, capture_output=True, text=True, timeout=300).stdout
    return [json.loads(line)["ms"] for line in out.splitlines() if line.strip()]


def centre(rect):
    """A driver rect (viewport pixels, origin bottom-left) as its centre in
    window pixels, y down."""
    x, y, w, h = rect
    return int(round(x + w / 2)), int(round(H - (y + h / 2)))


def button(ui, path):
    return next(b["rect"] for b in ui["buttons"] if b["path"] == path)


def layout(build):
    """Where the buttons are, read from the game's driver at the window's
    size (no position is written into this tool), and level DRAG_LEVEL's
    first ball with a point DRAG_STEP to its left (clear of the ring round
    the ball and of the tutorial hand, which points the way to the spot)."""
    binary = os.path.join(build, "tintrail")
    with Game(binary=binary, scene="MAINMENU") as g:
        g.advance(3)
        ui = g.request("ui")
        play, skins = button(ui, "/Canvas/PlayBtn"), button(ui, "/Canvas/ShopBtn")
        g.press(path="/Canvas/ShopBtn")
        g.advance(1)
        close = button(g.request("ui"), "/Canvas/ShopPanel/Close")
    with Game(binary=binary, scene="LEVEL_PLAY") as g:
        g.advance(0.6)
        car = g.field("/LineControlManager", "LineControlManager", "cars")[0]
        ball = idle.px(g.find(path=car)[0]["position"][:2])
        ui = g.request("ui")
        pause = button(ui, "/Canvas/HUD/PauseButton")
        g.press(path="/Canvas/HUD/PauseButton")
        g.advance(1)
        resume = button(g.request("ui"), "/Canvas/PausePanel/Frame/ResumeButton")
    px, py = centre(play)
    # A patch of Play's green left of its label, below its middle.
    play_patch = (int(play[0] + 0.27 * play[2]), int(py + 0.22 * play[3]), 8, 8)
    return {"play": (px, py), "play_patch": play_patch, "skins": centre(skins), "close": centre(close),
            "pause": centre(pause), "resume": centre(resume), "ball": ball,
            "drag_to": (ball[0] - DRAG_STEP, ball[1])}


def scenarios(build):
    """name -> (scene, probe mode, where the button goes down, the point
    the probe then goes to, the watched rectangle)."""
    at = layout(build)
    to = at["drag_to"]
    return {
        "press": ("MAINMENU", "press", at["play"], AWAY, at["play_patch"]),
        "click": ("MAINMENU", "click", at["skins"], at["close"], SKINS_PATCH),
        "pause": ("LEVEL_PLAY", "click", at["pause"], at["resume"], PAUSE_PATCH),
        "drag": ("LEVEL_PLAY", "move", at["ball"], to, (to[0] - 4, to[1] - 4, 8, 8)),
    }


def floor_samples(build, display, how, samples, software):
    _, mode, at, away, rect = how
    p = subprocess.Popen([os.path.join(build, "tintrail_press_floor")] + (["software"] if software else []),
                         env=idle.env_for(display), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(0.5)
        return probe(build, display, "press floor", mode, at, away, rect, samples)
    finally:
        idle.stop(p)


def game_samples(build, display, how, samples):
    scene, mode, at, away, rect = how
    d = tempfile.mkdtemp(prefix="tintrail-latency-")
    p = subprocess.Popen([os.path.join(build, "tintrail"), "--data-dir", d, "--scene", scene, "--size", "540x960",
                          "--seed", "1"], env=idle.env_for(display), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(3.0)  # the menu's buttons slide in; the level hands out its first turn
        return probe(build, display, "Tintrail", mode, at, away, rect, samples)
    finally:
        idle.stop(p)
        shutil.rmtree(d, ignore_errors=True)


def measure(build, display, rounds, samples, software=None):
    """Per scenario, the game's and the floor's samples over all rounds (in
    ms), the game's first sample of each run (for the click: the panel's
    first showing, its pictures not yet made at their size), and how many
    samples saw no change."""
    if software is None:
        software = os.environ.get("SDL_RENDER_DRIVER") != "opengl"
    table = scenarios(build)
    result = {name: {"game": [], "floor": [], "first": [], "missed": 0} for name in table}
    for _ in range(rounds):
        for name, how in table.items():
            f = floor_samples(build, display, how, samples, software)
            g = game_samples(build, display, how, samples)
            r = result[name]
            r["floor"] += [x for x in f if x is not None]
            r["game"] += [x for x in g if x is not None]
            r["first"] += [x for x in g[:1] if x is not None]
            r["missed"] += sum(x is None for x in f + g)
    return result


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--samples", type=int, default=30)
    a = ap.parse_args()
    import report  # noqa: E402  (an Xvfb on a free display)
    screen, display = report.xvfb()
    try:
        result = measure(a.build, display, a.rounds, a.samples)
    finally:
        idle.stop(screen)
    for mode, r in result.items():
        if not r["game"] or not r["floor"]:
            print(f"{mode}: no samples")
            continue
        g, f = statistics.median(r["game"]), statistics.median(r["floor"])
        print(f"{mode}: game median {g:.2f} ms (min {min(r['game']):.2f}, max {max(r['game']):.2f}, "
              f"{len(r['game'])} samples), floor median {f:.2f} ms ({len(r['floor'])} samples): "
              f"{g - f:+.2f} ms, {g / f:.2f}x; each run's first: {', '.join(f'{x:.1f}' for x in r['first'])} ms; "
              f"no change seen: {r['missed']}")


if __name__ == "__main__":
    main()
