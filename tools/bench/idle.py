#!/usr/bin/env python3
"""CPU use of the game in a real window against a bare SDL window.

Runs under its own Xvfb display (Mesa's software GL): the floor program
(bench/floor/vsync_floor.cpp: take events, clear, present at vsync), the main
menu, a level waiting for input and a level whose seven balls drive, each
alternated with the floor, and prints each one's CPU use as a ratio to the
floor measured in the same round. Each round also measures the same bare
loop on SDL's software renderer (what the game draws with on such a
display), for reference. SDL_RENDER_DRIVER=opengl in the environment makes
the game and the floor use the GL renderer. Called by tools/bench/idle, which builds
what it needs first.

  tools/bench/idle.py BUILD_DIR [--display :127] [--seconds 15] [--rounds 2]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from driver import Game  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")
DRIVE_LEVEL = 44  # seven balls, the longest drive of the shipped levels


def cpu_seconds(pid):
    """User + system CPU of the process and all its threads."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def measure(proc, warmup, seconds):
    """CPU seconds per second of wall time over `seconds`, after `warmup`."""
    time.sleep(warmup)
    c0, t0 = cpu_seconds(proc.pid), time.monotonic()
    time.sleep(seconds)
    c1, t1 = cpu_seconds(proc.pid), time.monotonic()
    return (c1 - c0) / (t1 - t0)


def stop(proc):
    proc.terminate()
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def env_for(display):
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    return env


def floor(build, display, seconds, software=False):
    args = [os.path.join(build, "tintrail_vsync_floor"), str(seconds + 3)] + (["software"] if software else [])
    p = subprocess.Popen(args, env=env_for(display), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        return measure(p, 2.0, seconds)
    finally:
        stop(p)


def game(build, display, args, data_dir):
    return subprocess.Popen([os.path.join(build, "tintrail"), "--data-dir", data_dir] + args, env=env_for(display),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def scene_cpu(build, display, scene, data_dir, seconds):
    d = tempfile.mkdtemp(prefix="tintrail-idle-")
    if data_dir:
        shutil.copytree(data_dir, d, dirs_exist_ok=True)
    p = game(build, display, ["--scene", scene], d)
    try:
        # The menu's buttons slide in and its banner loads: measure after.
        return measure(p, 4.0, seconds)
    finally:
        stop(p)
        shutil.rmtree(d, ignore_errors=True)


def xdotool(display, *args):
    return subprocess.run(["xdotool", *args], env=env_for(display), check=True, capture_output=True,
                          text=True).stdout.strip()


W, H = 540, 960
UNIT = 50.0  # window pixels per world unit at 540 x 960


def px(p):
    return int(round(W / 2 + p[0] * UNIT)), int(round(H / 2 - p[1] * UNIT))


def drive_plan(build, content, save_dir):
    """The strokes of level DRIVE_LEVEL in window pixels (y down), from the
    shipped plan (each ball's start, its finger points, its spot), and the
    time its drive takes."""
    with open(os.path.join(content, "level_plans.json")) as f:
        plan = json.load(f)["levels"][f"level_{DRIVE_LEVEL:02d}.json"]["balls"]
    d = tempfile.mkdtemp(prefix="tintrail-idle-")
    shutil.copytree(save_dir, d, dirs_exist_ok=True)
    with Game(binary=os.path.join(build, "tintrail"), data_dir=d, scene="LEVEL_PLAY") as g:
        g.advance(0.6)
        starts = [tuple(g.find(path=p)[0]["position"][:2])
                  for p in g.field("/LineControlManager", "LineControlManager", "cars")]
    shutil.rmtree(d, ignore_errors=True)
    drags = [[px(starts[b["ball"]])] + [px(q) for q in b["finger"]] + [px(b["spot"])] for b in plan]
    solved = json.loads(subprocess.run([os.path.join(build, "tintrail-levels"), "solve",
                                        os.path.join(content, "levels", f"level_{DRIVE_LEVEL:02d}.json")],
                                       check=True, capture_output=True, text=True).stdout)
    return drags, max(b["drive_frames"] for b in solved["balls"]) / 60.0


def won_level(build, data_dir, level, seconds=30):
    """Whether the save in `data_dir` shows `level` won, waiting for it."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        shown = subprocess.run([os.path.join(build, "tintrail"), "--print-save", os.path.join(data_dir, "player.dat")],
                               capture_output=True, text=True)
        if shown.returncode == 0 and json.loads(shown.stdout).get("temp_level") == level + 1:
            return True
        time.sleep(0.25)
    return False


def driving_cpu(build, display, save_dir, drags, drive_seconds):
    """CPU use while the balls drive, and whether the drive won the level."""
    d = tempfile.mkdtemp(prefix="tintrail-idle-")
    shutil.copytree(save_dir, d, dirs_exist_ok=True)
    log_path = os.path.join(d, "log.txt")
    with open(log_path, "w") as log:
        p = subprocess.Popen([os.path.join(build, "tintrail"), "--data-dir", d, "--scene", "LEVEL_PLAY",
                              "--size", f"{W}x{H}", "--seed", "1", "--log"], env=env_for(display),
                             stdout=subprocess.DEVNULL, stderr=log)
    try:
        wid = xdotool(display, "search", "--sync", "--name", "Tintrail").split()[0]
        # The first turn is handed out 0.5 s into the level (the turn
        # sequencer logs a line per ball, twice): wait for it.
        end = time.monotonic() + 60
        while time.monotonic() < end:
            with open(log_path) as f:
                if f.read().count("ASDASD\n") >= 2 * len(drags):
                    break
            time.sleep(0.1)
        time.sleep(0.2)
        for pts in drags:
            x, y = pts[0]
            xdotool(display, "mousemove", "--window", wid, str(x), str(y))
            xdotool(display, "mousedown", "1")
            for x, y in pts[1:]:
                time.sleep(0.03)
                xdotool(display, "mousemove", "--window", wid, str(x), str(y))
            time.sleep(0.03)
            xdotool(display, "mouseup", "1")
            time.sleep(0.15)
        # The drive starts with the last path: measure while the balls move.
        cpu = measure(p, 0.1, drive_seconds - 0.3)
        return cpu, won_level(build, d, DRIVE_LEVEL)
    finally:
        stop(p)
        shutil.rmtree(d, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--display", default=":127")
    ap.add_argument("--seconds", type=float, default=15.0)
    ap.add_argument("--rounds", type=int, default=2)
    a = ap.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    content = os.path.join(root, "content")
    xvfb = subprocess.Popen(["Xvfb", a.display, "-screen", "0", "1080x1920x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    save = tempfile.mkdtemp(prefix="tintrail-idle-save-")
    try:
        time.sleep(1.0)
        # A save at the drive level: the bot plays the levels before it.
        subprocess.run([os.path.join(a.build, "tintrail"), "--headless", "--autoplay", "--levels",
                        f"1-{DRIVE_LEVEL - 1}", "--data-dir", save], check=True, capture_output=True)
        drags, drive_seconds = drive_plan(a.build, content, save)
        rows = {"main menu": [], "level waiting for input": [], f"level {DRIVE_LEVEL}, seven balls driving": []}
        soft = []  # the same bare loop on SDL's software renderer, for reference
        for r in range(a.rounds):
            for name in rows:
                secs = a.seconds if "driving" not in name else drive_seconds
                f = floor(a.build, a.display, secs)
                if name == "main menu":
                    g = scene_cpu(a.build, a.display, "MAINMENU", None, a.seconds)
                elif name.startswith("level waiting"):
                    g = scene_cpu(a.build, a.display, "LEVEL_PLAY", None, a.seconds)
                else:
                    g, won = driving_cpu(a.build, a.display, save, drags, drive_seconds)
                    if not won:
                        print(f"round {r + 1}: the drive did not win level {DRIVE_LEVEL}: its figure is not counted",
                              flush=True)
                        continue
                rows[name].append((g, f))
                print(f"round {r + 1}: {name}: {100 * g:.1f} % of a core, floor {100 * f:.1f} %: {g / f:.2f}x",
                      flush=True)
            soft.append(floor(a.build, a.display, a.seconds, software=True))
            print(f"round {r + 1}: bare software-renderer window at 60 Hz: {100 * soft[-1]:.1f} % of a core",
                  flush=True)
        print()
        for name, runs in rows.items():
            if not runs:
                print(f"{name}: no round counted")
                continue
            ratios = sorted(g / f for g, f in runs)
            print(f"{name}: {min(ratios):.2f}x to {max(ratios):.2f}x the bare vsync window "
                  f"(game {', '.join(f'{100 * g:.1f}' for g, _ in runs)} %, "
                  f"floor {', '.join(f'{100 * f:.1f}' for _, f in runs)} %)")
        print(f"bare software-renderer window at 60 Hz: {', '.join(f'{100 * s:.1f}' for s in soft)} % of a core")
    finally:
        stop(xvfb)
        shutil.rmtree(save, ignore_errors=True)


if __name__ == "__main__":
    main()
