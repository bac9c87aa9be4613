#!/usr/bin/env python3
"""The longest frames a player meets, in a window, against a bare SDL window's frame.

Under its own Xvfb display the game runs in a real window with
`--frame-times` (each frame's work, from taking its events to its picture
presented, and the spare-time work after it; src/app/frame_times.h) while
this tool plays it with real X input (xdotool), as a player would:

  menu    a fresh save on the main menu: the Skins panel opened (its first
          time in the run) and closed, the Daily calendar opened and closed,
          opened again and its Play pressed (today's daily: a generated
          level, made when asked for), back to the menu, the coin Shop
          opened and left;
  level   a save at level 44: the pause panel opened (first time) and
          resumed, the seven paths drawn (the long strokes of the shipped
          plan), the drive, the win panel, Next (level 45 loaded); then
          level 2 drawn so its balls meet (the fail panel) and Retry.

Each step is the span from its first input to the next step's: its longest
frame of work is the figure, and so is the longest piece of spare-time work
(made ahead between frames, which an input arriving meanwhile waits for).
The floor is the bare SDL window of tools/bench/latency.py
(bench/floor/press_floor.cpp, same renderer) redrawing whole on each of a
run of clicks and drags, its frames timed the same way: what a frame costs
that does nothing but draw and present.

  tools/bench/hitches.py BUILD_DIR [--rounds 3]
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
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, ".."))
import idle  # noqa: E402
import latency  # noqa: E402
from driver import Game  # noqa: E402

W, H = idle.W, idle.H
SECOND_LEVEL = 2  # two balls side by side: crossed paths make them meet


def read_times(path):
    """(start ms on the steady clock, work ms, spare-time ms) per frame."""
    out = []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3:
                out.append(tuple(float(x) for x in parts))
    return out


def now_ms():
    return time.monotonic() * 1000.0  # CLOCK_MONOTONIC, as the game's steady clock


class Player:
    """Real input into the window on `display`, each step marked in time."""

    def __init__(self, display, title):
        self.display = display
        self.wid = idle.xdotool(display, "search", "--sync", "--name", title).split()[0]
        self.marks = []  # (step name, ms on the steady clock)

    def mark(self, name):
        self.marks.append((name, now_ms()))

    def move(self, x, y):
        idle.xdotool(self.display, "mousemove", "--window", self.wid, str(x), str(y))

    def click(self, at, settle=1.0):
        self.move(*at)
        time.sleep(0.05)
        idle.xdotool(self.display, "mousedown", "1")
        time.sleep(0.06)
        idle.xdotool(self.display, "mouseup", "1")
        time.sleep(settle)

    def drag(self, points, pause=0.03):
        self.move(*points[0])
        idle.xdotool(self.display, "mousedown", "1")
        for x, y in points[1:]:
            time.sleep(pause)
            self.move(x, y)
        time.sleep(pause)
        idle.xdotool(self.display, "mouseup", "1")


def spans(marks, times, end_ms):
    """Per step: (longest frame work, longest spare-time work, frames) in
    the span from its mark to the next."""
    out = {}
    bounds = marks + [("end", end_ms)]
    for (name, t0), (_, t1) in zip(bounds, bounds[1:]):
        frames = [t for t in times if t0 <= t[0] < t1]
        out[name] = (max((w for _, w, _ in frames), default=0.0), max((a for _, _, a in frames), default=0.0),
                     len(frames))
    return out


def run_game(build, display, data_dir, args, play):
    """Starts the game in a window with its frame times, lets `play(player)`
    play it, and returns each step's figures."""
    times_path = os.path.join(data_dir, "frames.txt")
    # HITCHES_PERF=DIR: each run under `perf record` (on the steady clock,
    # so its samples fall into the frames of the times file), both kept in DIR.
    perf = os.environ.get("HITCHES_PERF")
    wrap = []
    if perf:
        os.makedirs(perf, exist_ok=True)
        n = len([f for f in os.listdir(perf) if f.endswith(".data")])
        wrap = ["perf", "record", "-q", "-F", "2000", "--call-graph", "dwarf,16384", "-k", "CLOCK_MONOTONIC", "-o",
                os.path.join(perf, f"run{n}.data"), "--"]
        times_path = os.path.join(perf, f"run{n}.frames")
    p = subprocess.Popen(wrap + [os.path.join(build, "tintrail"), "--data-dir", data_dir, "--size", f"{W}x{H}",
                          "--seed", "1", "--frame-times", times_path] + args,
                         env=idle.env_for(display), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        player = Player(display, "Tintrail")
        time.sleep(3.0)  # start-up is measured elsewhere; the menu's buttons slide in
        play(player)
        end = now_ms()
    finally:
        if perf:
            p.send_signal(2)
            p.wait(30)
        idle.stop(p)
    return spans(player.marks, read_times(times_path), end)


def button(ui, path):
    return latency.centre(next(b["rect"] for b in ui["buttons"] if b["path"] == path))


def menu_layout(build, save_dir):
    d = tempfile.mkdtemp(prefix="tintrail-hitches-")
    shutil.copytree(save_dir, d, dirs_exist_ok=True)
    with Game(binary=os.path.join(build, "tintrail"), data_dir=d, scene="MAINMENU") as g:
        g.advance(3)
        ui = g.request("ui")
        at = {k: button(ui, p) for k, p in (("skins", "/Canvas/ShopBtn"), ("daily", "/Canvas/DailyBtn"),
                                             ("shop", "/Canvas/CoinBox/More"),
                                             ("play", "/Canvas/PlayBtn"))}
        g.press(path="/Canvas/ShopBtn")
        g.advance(1)
        at["skins_close"] = button(g.request("ui"), "/Canvas/ShopPanel/Close")
        g.press(path="/Canvas/ShopPanel/Close")
        g.advance(1)
        g.press(path="/Canvas/DailyBtn")
        g.advance(1)
        ui = g.request("ui")
        at["daily_close"] = button(ui, "/Canvas/DailyPanel/Frame/Close")
        at["daily_play"] = button(ui, "/Canvas/DailyPanel/Frame/Play")
        g.press(path="/Canvas/DailyPanel/Frame/Play")
        g.advance(2)
        at["pause"] = button(g.request("ui"), "/Canvas/HUD/PauseButton")
        g.press(path="/Canvas/HUD/PauseButton")
        g.advance(1)
        ui = g.request("ui")
        at["menu"] = next(button(ui, b["path"]) for b in ui["buttons"] if b["path"].endswith("HomeButton")
                          or b["path"].endswith("MenuButton"))
        g.press(path=next(b["path"] for b in ui["buttons"] if b["path"].endswith("HomeButton")
                          or b["path"].endswith("MenuButton")))
        g.advance(2)
        g.press(path="/Canvas/CoinBox/More")
        g.advance(1)
        at["shop_back"] = button(g.request("ui"), "/Canvas/BackBtn")
    shutil.rmtree(d, ignore_errors=True)
    return at


def play_menu(at):
    def play(p):
        p.mark("Skins panel opened (first time)")
        p.click(at["skins"])
        p.mark("Skins panel closed")
        p.click(at["skins_close"])
        p.mark("Daily calendar opened (first time)")
        p.click(at["daily"])
        p.mark("Daily calendar closed")
        p.click(at["daily_close"])
        p.click(at["daily"])
        p.mark("Daily level opened (a generated level)")
        p.click(at["daily_play"], settle=2.0)
        p.click(at["pause"])
        p.mark("back to the main menu")
        p.click(at["menu"], settle=2.0)
        p.mark("coin Shop opened")
        p.click(at["shop"])
        p.mark("coin Shop left")
        p.click(at["shop_back"], settle=1.5)
        p.mark("Play pressed")
        p.click(at["play"], settle=2.0)
    return play


def level_layout(build, save_dir):
    d = tempfile.mkdtemp(prefix="tintrail-hitches-")
    shutil.copytree(save_dir, d, dirs_exist_ok=True)
    try:
        with Game(binary=os.path.join(build, "tintrail"), data_dir=d, scene="LEVEL_PLAY") as g:
            g.advance(0.6)
            ui = g.request("ui")
            at = {"pause": button(ui, "/Canvas/HUD/PauseButton")}
            g.press(path="/Canvas/HUD/PauseButton")
            g.advance(1)
            at["resume"] = button(g.request("ui"), "/Canvas/PausePanel/Frame/ResumeButton")
    finally:
        shutil.rmtree(d, ignore_errors=True)
    return at


def panel_button(build, data_dir, level, drags, panel, name):
    """Where `name` lies on `panel` after playing `drags` on `level`
    through the driver (on a copy of the save)."""
    d = tempfile.mkdtemp(prefix="tintrail-hitches-")
    shutil.copytree(data_dir, d, dirs_exist_ok=True)
    try:
        with Game(binary=os.path.join(build, "tintrail"), data_dir=d, scene="LEVEL_PLAY") as g:
            g.advance(0.6)
            for pts in drags:
                g.drag([[x, H - y] for x, y in pts], space="screen")
                g.advance(0.2)
            g.advance(8)
            ui = g.request("ui")
            return button(ui, next(b["path"] for b in ui["buttons"] if panel in b["path"] and b["path"].endswith(name)))
    finally:
        shutil.rmtree(d, ignore_errors=True)


def level2_head_on(build, save_dir):
    """Level 2's two balls each drawn through the other's start on the way
    to its spot (a player's mistake): they meet head on."""
    d = tempfile.mkdtemp(prefix="tintrail-hitches-")
    shutil.copytree(save_dir, d, dirs_exist_ok=True)
    with Game(binary=os.path.join(build, "tintrail"), data_dir=d, scene="LEVEL_PLAY") as g:
        g.advance(0.6)
        balls = [idle.px(g.find(path=c)[0]["position"][:2])
                 for c in g.field("/LineControlManager", "LineControlManager", "cars")]
    shutil.rmtree(d, ignore_errors=True)
    with open(os.path.join(ROOT, "content", "level_plans.json")) as f:
        plan = json.load(f)["levels"][f"level_{SECOND_LEVEL:02d}.json"]["balls"]
    spots = {b["ball"]: idle.px(b["spot"]) for b in plan}
    return [dense([balls[0], balls[1], spots[0]]), dense([balls[1], balls[0], spots[1]])]


def dense(corners, step=20):
    """A finger's points along the corners' lines, `step` pixels apart."""
    out = [corners[0]]
    for (x0, y0), (x1, y1) in zip(corners, corners[1:]):
        n = max(1, int(((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5 // step))
        out += [(round(x0 + (x1 - x0) * k / n), round(y0 + (y1 - y0) * k / n)) for k in range(1, n + 1)]
    return out


def play_fail(drags):
    def play(p):
        p.mark("level 2's two paths drawn to meet")
        for pts in drags:
            p.drag(pts)
            time.sleep(0.15)
        p.mark("the balls meet: the fail panel")
        time.sleep(4.0)
    return play


def play_level(at, drags, next_at, drive_seconds):
    def play(p):
        p.mark("pause panel opened (first time)")
        p.click(at["pause"])
        p.mark("pause panel resumed")
        p.click(at["resume"])
        for i, pts in enumerate(drags):
            if i < 2:
                p.mark("level 44's first path drawn" if i == 0 else "its six other paths drawn")
            p.drag(pts)
            time.sleep(0.15)
        p.mark("seven balls driving, then the win panel")
        time.sleep(drive_seconds + 2.5)
        p.mark("Next: level 45 loaded")
        p.click(next_at, settle=2.0)
        return None
    return play


def floor_run(build, display, software):
    d = tempfile.mkdtemp(prefix="tintrail-hitches-")
    path = os.path.join(d, "frames.txt")
    p = subprocess.Popen([os.path.join(build, "tintrail_press_floor")] + (["software"] if software else []) +
                         ["--frame-times", path], env=idle.env_for(display), stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    try:
        player = Player(display, "press floor")
        time.sleep(0.5)
        player.mark("floor")
        for _ in range(5):
            player.click((W // 2, H // 2), settle=0.2)
        player.drag([(100, 200 + 20 * i) for i in range(30)])
        time.sleep(0.3)
        end = now_ms()
    finally:
        idle.stop(p)
    times = read_times(path)
    shutil.rmtree(d, ignore_errors=True)
    return spans(player.marks, times, end)["floor"][0]


def measure(build, display, rounds, software=None):
    """Per step, (longest frame, longest spare-time piece, frames) of each
    round (ms); the floor's longest frame of each round; how many level runs
    did not win level 44 (their steps are not counted)."""
    if software is None:
        software = os.environ.get("SDL_RENDER_DRIVER") != "opengl"
    content = os.path.join(ROOT, "content")
    save = tempfile.mkdtemp(prefix="tintrail-hitches-save-")
    second = tempfile.mkdtemp(prefix="tintrail-hitches-save-")
    try:
        subprocess.run([os.path.join(build, "tintrail"), "--headless", "--autoplay", "--levels",
                        f"1-{idle.DRIVE_LEVEL - 1}", "--data-dir", save], check=True, capture_output=True)
        drags, drive_seconds = idle.drive_plan(build, content, save)
        menu_at = menu_layout(build, save)
        level_at = level_layout(build, save)
        next_at = panel_button(build, save, idle.DRIVE_LEVEL, drags, "CompletePanel", "next_btn")
        subprocess.run([os.path.join(build, "tintrail"), "--headless", "--autoplay", "--levels",
                        f"1-{SECOND_LEVEL - 1}", "--data-dir", second], check=True, capture_output=True)
        fail_drags = level2_head_on(build, second)
        steps, floors, lost = {}, [], 0
        for _ in range(rounds):
            floors.append(floor_run(build, display, software))
            for run in ("menu", "level", "fail"):
                d = tempfile.mkdtemp(prefix="tintrail-hitches-")
                try:
                    if run == "menu":
                        shutil.copytree(save, d, dirs_exist_ok=True)
                        got = run_game(build, display, d, ["--scene", "MAINMENU"], play_menu(menu_at))
                    elif run == "level":
                        shutil.copytree(save, d, dirs_exist_ok=True)
                        got = run_game(build, display, d, ["--scene", "LEVEL_PLAY"],
                                       play_level(level_at, drags, next_at, drive_seconds))
                        if not idle.won_level(build, d, idle.DRIVE_LEVEL, seconds=5):
                            lost += 1  # a drive that did not win shows no win panel: not counted
                            continue
                    else:
                        shutil.copytree(second, d, dirs_exist_ok=True)
                        got = run_game(build, display, d, ["--scene", "LEVEL_PLAY"], play_fail(fail_drags))
                finally:
                    shutil.rmtree(d, ignore_errors=True)
                for name, figures in got.items():
                    steps.setdefault(name, []).append(figures)
        return steps, floors, lost
    finally:
        shutil.rmtree(save, ignore_errors=True)
        shutil.rmtree(second, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--rounds", type=int, default=3)
    a = ap.parse_args()
    import report  # noqa: E402  (an Xvfb on a free display)
    screen, display = report.xvfb()
    try:
        steps, floors, lost = measure(a.build, display, a.rounds)
    finally:
        idle.stop(screen)
    f = statistics.median(floors)
    if lost:
        print(f"level runs that did not win level {idle.DRIVE_LEVEL} (not counted): {lost}")
    print(f"floor: longest frame {', '.join(f'{x:.2f}' for x in floors)} ms (median {f:.2f})")
    for name, runs in steps.items():
        work = [w for w, _, _ in runs]
        ahead = [s for _, s, _ in runs]
        print(f"{name}: longest frame {', '.join(f'{x:.2f}' for x in work)} ms ({statistics.median(work) / f:.1f}x "
              f"the floor's); longest spare-time piece {max(ahead):.2f} ms; frames {', '.join(str(n) for *_, n in runs)}")


if __name__ == "__main__":
    main()
