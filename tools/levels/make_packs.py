#!/usr/bin/env python3
"""Makes the four packs of the pieces, 25 levels each, into
content/levels/<pack>/level_NN.json:

    python3 tools/levels/make_packs.py build/tintrail-levels [--pack walls] [--jobs 4]
    python3 tools/levels/make_packs.py build/tintrail-levels --search --pack gates
    python3 tools/levels/make_packs.py build/tintrail-levels --search --pack gates --from 16   # levels 16-25 only
    python3 tools/levels/make_packs.py build/tintrail-levels --out /tmp/levels   # into /tmp/levels/<pack>/

Each level is named in tools/levels/pack_picks.json by the generator's
settings, a seed and the place of its proposal in that seed's stream
(`tintrail-levels generate --proposal K`), so the packs come out the same
whatever the solver makes of the other proposals. Every level is proved by
the generator with a plan that keeps 0.5 between balls and from every moving
piece (the hint's margin), and its coins stand where one such plan takes them
all. Players' stars and progress belong to a level's place in its pack: keep
the picks of levels already out.

--search makes a pack afresh from its recipe below and writes its picks: it
teaches its piece first (one ball, then two, one piece), then mixes it with
more balls, more pieces and what came before; past the first three levels
the proposals are ordered by the solver's difficulty, so the pack rises.
"""
import json
import multiprocessing
import os
import re
import subprocess
import sys
import tempfile

from pack_ideas import pack_ideas

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PICKS = os.path.join(ROOT, "tools", "levels", "pack_picks.json")
COUNT = 25
SPARE = 9  # candidates beyond the 22 that follow the lessons, so failures and look-alikes can be dropped
TITLES = {"walls": "Walls", "sweepers": "Sweepers", "mud_boost": "Mud And Boost", "gates": "Gates"}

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


# A pack's later levels made again (--search --pack P --from N keeps levels
# 1 to N-1): kinds as (kind list, pieces of the first), balls from and to;
# "drop": seeds of proved levels left out (a hand following the hints, with
# 0.2 of error, lost them twice or more in 20 runs with each put in as the
# tail's first level).
TAILS = {
    "sweepers": {"kinds": [("sweepers+walls", 2), ("sweepers+walls", 1)], "balls": (4, 4), "top": 24.0,
                 "candidates": 18, "tries": 200, "drop": [34418, 34419, 34422, 34426, 34428, 34430, 34435]},
    "gates": {"kinds": [("gates+sweepers", 1), ("gates+sweepers", 2), ("gates+zones+sweepers", 1)],
              "balls": (2, 3), "top": 16.0, "candidates": 24, "tries": 3000,
              "drop": [23693, 23697, 23698, 23699, 23701, 23702, 23703, 25705, 24706, 24707, 23709, 23710]},
}


def seed_of(pack, key, attempt):
    return 7000 + sum(map(ord, pack)) * 31 + key + 1000 * attempt


def recipe_jobs(pack):
    """The search's settings: (key, balls, difficulty, pieces, kind, coins)."""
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


def run_generate(tool, pick, proposal=None, tries=40):
    """One generate call; (difficulty, level text, proposal, output) or (None, None, None, why)."""
    fd, out = tempfile.mkstemp(suffix=".json", prefix="pack-")
    os.close(fd)
    cmd = [tool, "generate", "--seed", str(pick["seed"]), "--difficulty", str(pick["difficulty"]),
           "--balls", str(pick["balls"]), "--coins", str(pick["coins"]), "--piece", pick["piece"],
           "--pieces", str(pick["pieces"]), "--tries", str(tries), "--name", "x", "--out", out]
    if proposal is not None:
        cmd += ["--proposal", str(proposal)]
    r = subprocess.run(cmd, capture_output=True, text=True)
    m = re.search(r"difficulty ([\d.]+).*proposal (\d+)", r.stdout)
    text = None
    if r.returncode == 0 and m:
        with open(out) as f:
            text = f.read()
    os.remove(out)
    if text is None:
        return None, None, None, (r.stdout + r.stderr).strip()
    return float(m.group(1)), text, int(m.group(2)), r.stdout.strip()


def solve(args):
    tool, path = args
    r = subprocess.run([tool, "--time-limit", "1e9", "solve", path], capture_output=True, text=True)
    return json.loads(r.stdout) if r.returncode == 0 else None


def with_ideas(pool, tool, texts):
    """The level texts with their pack's ideas, which say what each level brings."""
    folder = tempfile.mkdtemp(prefix="pack-ideas-")
    paths = []
    for n, text in enumerate(texts, start=1):
        paths.append(os.path.join(folder, "level_%02d.json" % n))
        with open(paths[-1], "w") as f:
            f.write(text)
    solutions = pool.map(solve, [(tool, p) for p in paths])
    for p in paths:
        os.remove(p)
    os.rmdir(folder)
    ideas = pack_ideas(list(zip(texts, solutions)))
    return [re.sub(r'^ "idea": .*,$', lambda _: ' "idea": %s,' % json.dumps(idea), text, count=1, flags=re.M)
            for text, idea in zip(texts, ideas)]


def make_pick(args):
    tool, pick = args
    return run_generate(tool, pick, proposal=pick["proposal"])


def search_job(args):
    tool, pack, (key, balls, diff, pieces, kind, coins), tries = args
    for attempt in range(5):
        pick = {"seed": seed_of(pack, key, attempt), "balls": balls, "difficulty": diff, "coins": coins,
                "piece": kind, "pieces": pieces}
        d, text, proposal, said = run_generate(tool, pick, tries=tries)
        if text:
            pick["proposal"] = proposal
            return key, d, text, pick, said
    return key, None, None, None, said


def search(pool, tool, pack):
    """The pack's picks made afresh from its recipe, or None."""
    made = pool.map(search_job, [(tool, pack, j, 40) for j in recipe_jobs(pack)])
    teach = [m for m in made if m[0] < 100]
    rest = sorted((m for m in made if m[0] >= 100 and m[2]), key=lambda m: m[1])
    for m in made:
        if not m[2]:
            print(f"{pack} {m[0]}: {m[4]}")
    if any(not m[2] for m in teach):
        print(f"{pack}: a teaching level could not be made")
        return None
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
        return None
    step = len(chosen) / need
    chosen = [chosen[int(i * step)] for i in range(need)]
    return [m[3] for m in teach + chosen]


def tail_jobs(pack, floor):
    """Settings for the levels of a pack's tail, spread from `floor` up to its top."""
    tail = TAILS[pack]
    jobs = []
    n = tail["candidates"]
    for j in range(n):
        t = j / max(1, n - 1)
        kind = tail["kinds"][j % len(tail["kinds"])]
        diff = round(floor + 0.5 + t * (tail["top"] - floor - 0.5), 1)
        balls = tail["balls"][0] + int(t * (tail["balls"][1] - tail["balls"][0] + 0.99))
        jobs.append((200 + j, min(balls, tail["balls"][1]), diff, kind[1], kind[0], 1 if t < 0.5 else 2))
    return jobs


def search_tail(pool, tool, pack, kept):
    """Picks for the levels after the first `kept`, each harder than the one before, or None."""
    floor = kept[-1][0]
    made = pool.map(search_job, [(tool, pack, j, TAILS[pack]["tries"]) for j in tail_jobs(pack, floor)])
    for m in made:
        if not m[2]:
            print(f"{pack} {m[0]}: {m[4]}")
    dropped = set(TAILS[pack].get("drop", ()))
    rest = sorted((m for m in made if m[2] and m[1] >= floor and m[3]["seed"] not in dropped), key=lambda m: m[1])
    need = COUNT - len(kept)
    print(f"{pack}: {len(rest)} proved past difficulty {floor}: " +
          ", ".join("%.1f (seed %d)" % (m[1], m[3]["seed"]) for m in rest))
    if len(rest) < need:
        print(f"{pack}: only {len(rest)} of {need} levels proved")
        return None
    step = len(rest) / need
    return [rest[int(i * step)][3] for i in range(need)]


def write_picks(picks):
    with open(PICKS, "w") as f:
        f.write("{\n")
        for i, (pack, rows) in enumerate(picks.items()):
            f.write(f' "{pack}": [\n')
            f.write(",\n".join("  " + json.dumps(r) for r in rows))
            f.write("\n ]" + ("," if i + 1 < len(picks) else "") + "\n")
        f.write("}\n")


def main(argv):
    tool = argv[1] if len(argv) > 1 and not argv[1].startswith("--") else os.path.join(ROOT, "build", "tintrail-levels")
    only = argv[argv.index("--pack") + 1] if "--pack" in argv else None
    jobs = int(argv[argv.index("--jobs") + 1]) if "--jobs" in argv else 4
    into = argv[argv.index("--out") + 1] if "--out" in argv else os.path.join(ROOT, "content", "levels")
    with open(PICKS) as f:
        picks = json.load(f)
    with multiprocessing.Pool(jobs) as pool:
        for pack in PACKS:
            if only and pack != only:
                continue
            if "--search" in argv and "--from" in argv:
                keep = int(argv[argv.index("--from") + 1]) - 1
                kept = pool.map(make_pick, [(tool, p) for p in picks[pack][:keep]])
                tail = search_tail(pool, tool, pack, kept)
                if not tail:
                    return 1
                picks[pack] = picks[pack][:keep] + tail
                write_picks(picks)
            elif "--search" in argv:
                found = search(pool, tool, pack)
                if not found:
                    return 1
                picks[pack] = found
                write_picks(picks)
            made = pool.map(make_pick, [(tool, p) for p in picks[pack]])
            bad = [(n, m[3]) for n, m in enumerate(made, start=1) if not m[1]]
            for n, why in bad:
                print(f"{pack} {n}: {why}")
            if bad:
                return 1
            folder = os.path.join(into, pack)
            os.makedirs(folder, exist_ok=True)
            texts = [m[1].replace('"name": "x"', '"name": "%s %02d"' % (TITLES[pack], n), 1)
                     for n, m in enumerate(made, start=1)]
            for n, text in enumerate(with_ideas(pool, tool, texts), start=1):
                with open(os.path.join(folder, "level_%02d.json" % n), "w") as f:
                    f.write(text)
            print(f"{pack}: {COUNT} levels, difficulty " + ", ".join("%.1f" % m[0] for m in made))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
