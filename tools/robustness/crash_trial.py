#!/usr/bin/env python3
"""Crash trial: kills the game with SIGKILL at random moments while the level
bot plays, and checks after every kill that the save file still decodes and
that progress never went backwards.

Usage: tools/robustness/crash_trial.py [--trials N] [--max-delay SECONDS]
                                       [--binary PATH] [--seed S] [--data-dir D]

Each trial starts `tintrail --headless --autoplay` on one data folder, from
the highest level unlocked so far, and kills it after a random delay (any
moment: starting, loading a scene, in the middle of a save). After each kill:
  - player.dat decodes (`--print-save`), once the first save has been made;
  - the highest level unlocked and the coins never go down (the bot spends
    nothing), and the file never vanishes once made;
  - prefs.txt, when present, is a whole preferences file;
  - no file was ever kept aside as damaged;
  - the temporary files of cut-off saves are counted; each start clears the
    ones left by earlier runs, so they never pile up.
At the end one normal start must leave no temporary file at all. Prints one
summary line; exits 1 on any problem.
"""
import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
TEMPORARY = re.compile(r"^(player\.dat|prefs\.txt)\.tmp-\d+-\d+$")
PREF_LINE = re.compile(r"^\S+ -?\d+$")


def default_binary():
    return os.environ.get("TINTRAIL_BINARY") or os.path.join(ROOT, "build", "tintrail")


def prefs_whole(text):
    lines = text.split("\n")
    return lines[0] == "tintrail-prefs 1" and lines[-1] == "" and all(PREF_LINE.match(l) for l in lines[1:-1])


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--trials", type=int, default=50)
    ap.add_argument("--max-delay", type=float, default=2.0, help="longest run before the kill, in seconds")
    ap.add_argument("--binary", default=None)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--data-dir", default=None, help="default: a new temporary folder, removed at the end")
    a = ap.parse_args()
    binary = a.binary or default_binary()
    rng = random.Random(a.seed)
    own = a.data_dir is None
    data = a.data_dir or tempfile.mkdtemp(prefix="tintrail-crash-")
    save = os.path.join(data, "player.dat")
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"  # a killed run leaks by design

    problems = []
    best = None  # (current_level, coins) of the last decoded save
    first = last = None
    decoded = most_temporaries = 0
    start = time.monotonic()
    for trial in range(1, a.trials + 1):
        level = best[0] if best else 1
        levels = "%d-49" % min(max(level, 1), 49)
        proc = subprocess.Popen([binary, "--headless", "--autoplay", "--levels", levels, "--data-dir", data,
                                 "--seed", str(trial)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        time.sleep(rng.uniform(0.02, a.max_delay))
        proc.send_signal(signal.SIGKILL)
        proc.wait()

        names = os.listdir(data)
        most_temporaries = max(most_temporaries, sum(1 for n in names if TEMPORARY.match(n)))
        damaged = [n for n in names if ".damaged-" in n]
        if damaged:
            problems.append("trial %d: kept aside as damaged: %s" % (trial, damaged))
        if os.path.exists(os.path.join(data, "prefs.txt")):
            with open(os.path.join(data, "prefs.txt")) as f:
                if not prefs_whole(f.read()):
                    problems.append("trial %d: prefs.txt is not a whole preferences file" % trial)
        if not os.path.exists(save):
            if best:
                problems.append("trial %d: player.dat vanished" % trial)
            continue
        shown = subprocess.run([binary, "--print-save", save], capture_output=True, text=True, timeout=60, env=env)
        if shown.returncode != 0:
            problems.append("trial %d: player.dat does not decode: %s" % (trial, shown.stderr.strip()))
            continue
        decoded += 1
        rec = json.loads(shown.stdout)
        now = (rec["current_level"], rec["coins"])
        if best and (now[0] < best[0] or now[1] < best[1]):
            problems.append("trial %d: progress went back from level %d, %d coins to level %d, %d coins"
                            % (trial, best[0], best[1], now[0], now[1]))
        best = now if not best else (max(best[0], now[0]), max(best[1], now[1]))
        first = first or now
        last = now

    # One ordinary start clears what the last kill left.
    subprocess.run([binary, "--headless", "--frames", "1", "--scene", "MAINMENU", "--data-dir", data],
                   capture_output=True, timeout=60, env=env)
    left = [n for n in os.listdir(data) if TEMPORARY.match(n)]
    if left:
        problems.append("temporary files left after a start: %s" % left)
    seconds = time.monotonic() - start
    for p in problems:
        print("crash trial: " + p)
    print("crash trial: %d kills in %.0f s, %d saves decoded, level %s -> %s, coins %s -> %s, at most %d "
          "temporary files after a kill, %d after a start; %d problems"
          % (a.trials, seconds, decoded, first and first[0], last and last[0], first and first[1],
             last and last[1], most_temporaries, len(left), len(problems)))
    if own:
        shutil.rmtree(data, ignore_errors=True)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
