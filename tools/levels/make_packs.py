#!/usr/bin/env python3
"""Generates the four packs of the pieces, 25 levels each, into
content/levels/<pack>/level_NN.json:

    python3 tools/levels/make_packs.py build/tintrail-levels [--pack walls] [--jobs 4]

Each pack teaches its piece first (one ball, then two, one piece), then mixes
it with more balls, more pieces and what came before (the gates with mud and
boost: with sweepers they did not prove at the hand's margin); past the first three
levels they are ordered by the solver's difficulty, so the pack rises. Every
level is proved by the generator with a plan that keeps 0.5 between balls and
from every moving piece (the hint's margin). Seeds are fixed: the same tool
makes the same packs.
"""
import multiprocessing
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
COUNT = 25
SPARE = 9  # candidates beyond the 22 that follow the lessons, so failures and look-alikes can be dropped

# pack: (first three: (balls, difficulty, pieces, kind)), then later kinds by stage
PACKS = {
    "walls": {"teach": [(1, 1.5, 1, "walls"), (1, 2.5, 2, "walls"), (2, 3.5, 1, "walls")],
              "later": ["walls", "walls", "walls"], "most": 4, "balls": 4, "top": 16.0},
    "sweepers": {"teach": [(1, 1.5, 1, "sweepers"), (1, 2.5, 1, "sweepers"), (2, 3.5, 1, "sweepers")],
                 "later": ["sweepers", "sweepers+walls", "sweepers"], "most": 2, "balls": 4, "top": 16.0},
    "mud_boost": {"teach": [(1, 1.5, 1, "mud"), (1, 2.0, 1, "boost"), (2, 3.5, 1, "zones")],
                  "later": ["zones", "zones+walls", "zones+sweepers"], "most": 3, "balls": 4, "top": 16.0},
    "gates": {"teach": [(2, 2.5, 1, "gates"), (2, 3.5, 1, "gates"), (2, 4.5, 2, "gates")],
              "later": ["gates", "gates+zones", "gates+zones"], "most": 2, "balls": 3, "top": 12.0, "spare": 18},
}


def plan(pack):
    recipe = PACKS[pack]
    jobs = [(i + 1, b, d, p, k, 1 if i else 0) for i, (b, d, p, k) in enumerate(recipe["teach"])]
    rest = COUNT - len(jobs) + recipe.get("spare", SPARE)
    for j in range(rest):
        t = j / max(1, rest - 1)
        balls = 2 + int(t * (recipe["balls"] - 1.01))   # 2 to the pack's most
        diff = round(4.0 + t * (recipe["top"] - 4.0), 1)
        pieces = 1 + int(t * (recipe["most"] - 0.01))
        kind = recipe["later"][min(2, int(t * 3))]
        coins = 1 if t < 0.5 else 2
        jobs.append((100 + j, balls, diff, pieces, kind, coins))
    return jobs


def generate(args):
    tool, pack, (key, balls, diff, pieces, kind, coins) = args
    fd, out = tempfile.mkstemp(suffix=".json", prefix=f"{pack}-{key}-")
    os.close(fd)
    for attempt in range(5):
        seed = 7000 + sum(map(ord, pack)) * 31 + key + 1000 * attempt
        cmd = [tool, "generate", "--seed", str(seed), "--difficulty", str(diff), "--balls", str(balls),
               "--coins", str(coins), "--piece", kind, "--pieces", str(pieces), "--tries", "40",
               "--name", "x", "--out", out]
        r = subprocess.run(cmd, capture_output=True, text=True)
        m = re.search(r"difficulty ([\d.]+)", r.stdout)
        if r.returncode == 0 and m:
            break
    if r.returncode != 0 or not m:
        os.remove(out)
        return key, None, None, (r.stdout + r.stderr).strip()
    with open(out) as f:
        text = f.read()
    os.remove(out)
    return key, float(m.group(1)), text, r.stdout.strip()


def main(argv):
    tool = argv[1] if len(argv) > 1 and not argv[1].startswith("--") else os.path.join(ROOT, "build", "tintrail-levels")
    only = argv[argv.index("--pack") + 1] if "--pack" in argv else None
    jobs = int(argv[argv.index("--jobs") + 1]) if "--jobs" in argv else 4
    with multiprocessing.Pool(jobs) as pool:
        for pack in PACKS:
            if only and pack != only:
                continue
            made = pool.map(generate, [(tool, pack, j) for j in plan(pack)])
            teach = [m for m in made if m[0] < 100]
            rest = sorted((m for m in made if m[0] >= 100 and m[2]), key=lambda m: m[1])
            for m in made:
                if not m[2]:
                    print(f"{pack} {m[0]}: {m[3]}")
            if any(not m[2] for m in teach):
                print(f"{pack}: a teaching level could not be made")
                return 1
            # Drop look-alikes of equal difficulty, then keep the rise.
            chosen, seen = [], set()
            for m in rest:
                if m[2] in seen:
                    continue
                seen.add(m[2])
                chosen.append(m)
            need = COUNT - len(teach)
            if len(chosen) < need:
                print(f"{pack}: only {len(chosen)} of {need} levels proved")
                return 1
            step = len(chosen) / need
            chosen = [chosen[int(i * step)] for i in range(need)]
            folder = os.path.join(ROOT, "content", "levels", pack)
            os.makedirs(folder, exist_ok=True)
            for n, m in enumerate(teach + chosen, start=1):
                text = m[2].replace('"name": "x"', '"name": "%s %02d"' % (pack.replace("_", " and ").title(), n), 1)
                with open(os.path.join(folder, "level_%02d.json" % n), "w") as f:
                    f.write(text)
            print(f"{pack}: {COUNT} levels, difficulty " + ", ".join("%.1f" % m[1] for m in teach + chosen))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
