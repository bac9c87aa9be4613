#!/usr/bin/env python3
"""Generates the level files that do not exist yet, from the plan below
(number: balls, target difficulty, coins, minimum detours, seed).
Existing files are kept, since many were edited by hand; pass --force N to
regenerate level N.

    python3 tools/levels/make_levels.py build/tintrail-levels [--force 12]
"""
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# number: (balls, difficulty, coins, min detours, seed)
PLAN = {}
def ramp(first, last, balls, d0, d1, coins, detours):
    for i, n in enumerate(range(first, last + 1)):
        t = d0 + (d1 - d0) * i / max(1, last - first)
        PLAN[n] = (balls if isinstance(balls, int) else balls[i % len(balls)], round(t, 1), coins, detours, 100 + n)

ramp(2, 3, 1, 1.0, 1.5, 1, 0)
ramp(4, 5, 2, 2.0, 2.6, 1, 0)
ramp(6, 10, [2, 3], 3.5, 6.0, 1, 0)
ramp(11, 18, [3, 4], 6.0, 10.0, 1, 0)
ramp(19, 27, [4, 5], 9.0, 15.0, 2, 1)
ramp(28, 36, 5, 14.0, 22.0, 2, 1)
ramp(37, 42, 6, 20.0, 28.0, 2, 2)
ramp(43, 49, [6, 7], 26.0, 36.0, 3, 2)


def main(argv):
    tool = argv[1] if len(argv) > 1 else os.path.join(ROOT, "build", "tintrail-levels")
    force = {int(argv[i + 1]) for i, a in enumerate(argv) if a == "--force"}
    for n, (balls, diff, coins, detours, seed) in sorted(PLAN.items()):
        out = os.path.join(ROOT, "content", "levels", f"level_{n:02d}.json")
        if os.path.exists(out) and n not in force:
            continue
        cmd = [tool, "generate", "--seed", str(seed), "--difficulty", str(diff), "--balls", str(balls),
               "--coins", str(coins), "--min-detours", str(detours), "--tries", "120",
               "--name", f"Level {n:02d}", "--out", out]
        r = subprocess.run(cmd, capture_output=True, text=True)
        print(f"level {n:02d}:", (r.stdout or r.stderr).strip())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
