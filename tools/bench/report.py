#!/usr/bin/env python3
"""Every measurement of docs/performance.md against its floor, in one run.

Each measurement and its floor run in the same round, alternated (the
benchmarks interleaved at random by Google Benchmark, the programs one after
the other), over several rounds; the table gives min / median / max of each
side and of the ratio, and the machine's load average before and after each
part. Called by `./scripts/bench --report`, which builds what it needs.

  tools/bench/report.py BUILD_DIR [--rounds 5] [--idle-seconds 10] [--latency-samples 20]
                        [--out FILE] [--docs] [--part benchmarks|bot|startup|idle|latency|hitches|web]
                        [--web-seconds 5]

--docs replaces the part of docs/performance.md between its report markers
with the table.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import idle  # noqa: E402
import hitches  # noqa: E402
import latency  # noqa: E402
import web  # noqa: E402

BEGIN, END = "<!-- report:begin -->", "<!-- report:end -->"

# (what, benchmark, floor, goal text, goal ratio or None, "cpu_time" or "real_time")
PAIRS = [(f"Engine frame, {n:,} objects", f"BM_EngineFrame/{n}", f"BM_PlainLoop/{n}", "≤ 1.5×", 1.5, "cpu_time")
         for n in (100, 1000, 10000, 100000)]
PHYSICS = [(f"Physics step, {n:,} bodies", f"BM_PhysicsStep/{n}", f"BM_Box2DAlone/{n}", "≤ 1.2×", 1.2, "cpu_time")
           for n in (16, 125, 625, 3125, 10000)]
PAIRS += PHYSICS
PAIRS += [("Save and reload of a changed record, wall clock (disk-bound)", "BM_SaveAndLoadPlayer",
           "BM_SyscallFloorWithFolderSync", "", None, "real_time")]
# The packs against the first pack's 49 levels, measured in the same run.
PACKS = [(1, "Walls"), (2, "Sweepers"), (3, "Mud and Boost"), (4, "Gates")]
PAIRS += [("Solver over every level of every pack (149) against the first pack's 49", "BM_SolvePackLevels/-1",
           "BM_SolvePackLevels/0", "", None, "cpu_time")]
PAIRS += [(f"Solver over the {name} pack's 25 levels against the first pack's 49", f"BM_SolvePackLevels/{k}",
           "BM_SolvePackLevels/0", "", None, "cpu_time") for k, name in PACKS]
PAIRS += [(f"Frame of the {name} pack's heaviest level driving against the first pack's heaviest (44)",
           f"BM_PackLevelFrameWhileDriving/{k}", "BM_PackLevelFrameWhileDriving/0", "", None, "cpu_time")
          for k, name in PACKS]
SINGLES = ["BM_LevelFrameWhileDriving", "BM_WholeLevelLoadToWin", "BM_PhysicsStepLevel", "BM_BuildRenderList",
           "BM_OffscreenFrame", "BM_UiHitTest", "BM_DemoSceneLoad", "BM_SaveUnchangedPlayer"]


def xvfb():
    """An Xvfb display of its own (a free number, from -displayfd)."""
    r, w = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1080x1920x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        return proc, ":" + f.readline().strip()


def load():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def spread(values, unit=""):
    v = sorted(values)
    return f"{fmt(v[0])} / {fmt(statistics.median(v))} / {fmt(v[-1])}{unit}"


def fmt(x):
    if x >= 100:
        return f"{x:,.0f}"
    if x >= 10:
        return f"{x:.1f}"
    return f"{x:.2f}"


def run_benchmarks(build, names, rounds):
    """Per benchmark and time kind ("cpu_time", "real_time"), its
    repetitions' times in µs."""
    # Escaped for the benchmark's std::regex, which refuses Python's escaped minus.
    pattern = "^(" + "|".join(re.escape(n).replace("\\-", "-") for n in names) + ")(/|$)"
    out = subprocess.run([os.path.join(build, "tintrail_bench"), f"--benchmark_filter={pattern}",
                          f"--benchmark_repetitions={rounds}", "--benchmark_enable_random_interleaving=true",
                          "--benchmark_min_time=0.2", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name = "/".join(part for part in b["run_name"].split("/")
                        if ":" not in part and part not in ("real_time", "process_time"))
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
        for key in ("cpu_time", "real_time"):
            times.setdefault((name, key), []).append(b[key] * scale)
    return times


def benchmark_part(build, rounds, lines):
    l0 = load()
    names = [p[1] for p in PAIRS if p not in PHYSICS] + [p[2] for p in PAIRS if p not in PHYSICS] + SINGLES
    t = run_benchmarks(build, names, rounds)
    # The physics step and its floor differ by a tenth, less than the load
    # moves between the two in a run of every benchmark: on their own, with
    # twice the repetitions, each repetition of one lies seconds from one of
    # the other, not minutes.
    t.update(run_benchmarks(build, [p[1] for p in PHYSICS] + [p[2] for p in PHYSICS], 2 * rounds))
    hint = run_benchmarks(build, ["BM_FirstHintAfterTap", "BM_FirstHintAfterTapInPack"], max(1, rounds // 2))
    l1 = load()
    lines.append(f"Benchmarks (µs, CPU time unless marked; {rounds} repetitions interleaved at random, the physics "
                 f"steps and their floor {2 * rounds} in a run of their own; load {l0:.1f} before, {l1:.1f} after):")
    lines.append("")
    lines.append("| Measurement | Benchmark min / median / max | Floor min / median / max | Ratio min / median / max | Goal |")
    lines.append("|---|---|---|---|---|")
    for what, b, f, goal, limit, key in PAIRS:
        if (b, key) not in t or (f, key) not in t:
            lines.append(f"| {what} | missing | | | {goal} |")
            continue
        tb, tf = t[(b, key)], t[(f, key)]
        ratios = [x / y for x, y in zip(tb, tf)]
        med = statistics.median(tb) / statistics.median(tf)
        verdict = "" if limit is None else (" met" if med <= limit else " **not met**")
        lines.append(f"| {what} (`{b}` against `{f}`) | {spread(tb)} | {spread(tf)} | "
                     f"{spread(ratios)}; of medians **{med:.2f}×** | {goal}{verdict} |")
    for b in SINGLES:
        if (b, "cpu_time") in t:
            lines.append(f"| `{b}` | {spread(t[(b, 'cpu_time')])} | | | |")
    lines.append("")
    hint_part(hint, max(1, rounds // 2), lines)


def hint_levels(hint, prefix):
    """Per level of one pack, the median wall time in ms of the first trail."""
    by_level = {}
    for (k, key), v in hint.items():
        parts = k.split("/")
        if key == "real_time" and "/".join(parts[:-1]) == prefix:
            by_level[int(parts[-1])] = statistics.median(v) / 1000.0
    return by_level


def hint_part(hint, reps, lines):
    first = hint_levels(hint, "BM_FirstHintAfterTap")
    if not first:
        return
    packs = [("First Trails, levels 1–49 (`BM_FirstHintAfterTap/N`)", first)]
    packs += [(f"{name} (`BM_FirstHintAfterTapInPack/{k}/N`)", hint_levels(hint, f"BM_FirstHintAfterTapInPack/{k}"))
              for k, name in PACKS]
    base = statistics.median(first.values())
    lines.append(f"From the tap on the hint button to the first trail (nothing cached, the planner on its own "
                 f"thread; wall clock, ms, per level the median of {reps}); goal ≤ 100 ms on every level:")
    lines.append("")
    lines.append("| Levels | Median over the levels | Slowest level | Median against levels 1–49 | Over 100 ms |")
    lines.append("|---|---|---|---|---|")
    for what, by_level in packs:
        if not by_level:
            lines.append(f"| {what} | missing | | | |")
            continue
        med = statistics.median(by_level.values())
        slowest = max(by_level, key=by_level.get)
        over = [f"level {n} ({v:.0f} ms)" for n, v in sorted(by_level.items()) if v > 100.0]
        lines.append(f"| {what} | {med:.1f} ms over {len(by_level)} | level {slowest}: {by_level[slowest]:.1f} ms | "
                     f"{med / base:.2f}× | {', '.join(over) or 'none'} |")
    lines.append("")


def idle_part(build, rounds, seconds, lines):
    screen, display = xvfb()
    save = tempfile.mkdtemp(prefix="tintrail-report-save-")
    l0 = load()
    rows = {"Main menu": [], "Level waiting for its first path": [], f"Level {idle.DRIVE_LEVEL}, seven balls driving": []}
    not_won = 0
    try:
        subprocess.run([os.path.join(build, "tintrail"), "--headless", "--autoplay", "--levels",
                        f"1-{idle.DRIVE_LEVEL - 1}", "--data-dir", save], check=True, capture_output=True)
        drags, drive_seconds = idle.drive_plan(build, os.path.join(ROOT, "content"), save)
        for _ in range(rounds):
            for name in rows:
                secs = drive_seconds if "driving" in name else seconds
                f = idle.floor(build, display, secs)
                if name == "Main menu":
                    g = idle.scene_cpu(build, display, "MAINMENU", None, seconds)
                elif name.startswith("Level waiting"):
                    g = idle.scene_cpu(build, display, "LEVEL_PLAY", None, seconds)
                else:
                    g, won = idle.driving_cpu(build, display, save, drags, drive_seconds)
                    if not won:
                        not_won += 1
                        continue
                rows[name].append((100 * g, 100 * f))
    finally:
        idle.stop(screen)
        shutil.rmtree(save, ignore_errors=True)
    l1 = load()
    lines.append(f"Idle in a window (`tools/bench/idle.py`; % of a core, all threads; floor: the bare SDL window "
                 f"presenting at vsync; {rounds} rounds, {seconds:.0f} s each, the drive {drive_seconds:.1f} s; "
                 f"load {l0:.1f} before, {l1:.1f} after):")
    lines.append("")
    lines.append("| Screen | Game min / median / max | Floor min / median / max | Ratio min / median / max |")
    lines.append("|---|---|---|---|")
    for name, runs in rows.items():
        if not runs:
            lines.append(f"| {name} | no round counted | | |")
            continue
        lines.append(f"| {name} | {spread([g for g, _ in runs])} | {spread([f for _, f in runs])} | "
                     f"{spread([g / f for g, f in runs])} |")
    lines.append("")
    lines.append(f"Every counted drive won level {idle.DRIVE_LEVEL} (read from its save); drives that did not: "
                 f"{not_won}.")
    lines.append("")


LATENCY_ROWS = {"press": "Main menu's Play button pressed (its pressed colour)",
                "click": "Skins clicked (its panel over the dimmed menu), then closed, again",
                "pause": "A level's pause button clicked (the pause panel's first pop-in frame), then Resume, again",
                "drag": "A finger held still on level 1's ball moves on (the path's next dot)"}


def latency_part(build, rounds, samples, lines):
    screen, display = xvfb()
    l0 = load()
    try:
        result = latency.measure(build, display, rounds, samples)
    finally:
        idle.stop(screen)
    l1 = load()
    lines.append(f"From an injected input to the frame that shows it (`tools/bench/latency.py`: XTest input into the "
                 f"real window under Xvfb, the frame read back with XGetImage until it changes; ms; floor: a bare SDL "
                 f"window that redraws on the event, same renderer; {rounds} rounds of {samples} samples, game and "
                 f"floor alternated; load {l0:.1f} before, {l1:.1f} after):")
    lines.append("")
    lines.append("| Input | Game min / median / max | Floor min / median / max | Medians' difference (goal ≤ 2 ms) | "
                 "Each run's first |")
    lines.append("|---|---|---|---|---|")
    for name, r in result.items():
        if not r["game"] or not r["floor"]:
            lines.append(f"| {LATENCY_ROWS[name]} | no samples | | | |")
            continue
        diff = statistics.median(r["game"]) - statistics.median(r["floor"])
        verdict = " met" if diff <= 2.0 else " **not met**"
        missed = f"; {r['missed']} saw no change" if r["missed"] else ""
        lines.append(f"| {LATENCY_ROWS[name]} | {spread(r['game'])} | {spread(r['floor'])} | "
                     f"**{diff:+.2f} ms**{verdict}{missed} | "
                     f"{', '.join(fmt(x) for x in r['first'])} |")
    lines.append("")


def hitches_part(build, rounds, lines):
    screen, display = xvfb()
    l0 = load()
    try:
        steps, floors, lost = hitches.measure(build, display, rounds)
    finally:
        idle.stop(screen)
    l1 = load()
    f = statistics.median(floors)
    lines.append(f"The longest frames while a player plays (`tools/bench/hitches.py`: real X input into the window under "
                 f"Xvfb, each frame's work from its events to its picture presented, from `--frame-times`; ms, each "
                 f"step's longest frame in each round; floor: the longest frame of the bare SDL window redrawing whole "
                 f"on clicks and a drag, same renderer, {spread(floors)}; {rounds} rounds alternated; "
                 f"load {l0:.1f} before, {l1:.1f} after; level runs that did not win level 44, not counted: "
                 f"{lost}):")
    lines.append("")
    lines.append("| Step | Longest frame min / median / max | Median against the floor | Goal ≤ 8 ms (120 Hz) | "
                 "Longest spare-time piece |")
    lines.append("|---|---|---|---|---|")
    for name, runs in steps.items():
        work = [w for w, _, _ in runs]
        worst = max(work)
        verdict = "met" if worst <= 8.0 else f"**not met** ({sum(w > 8.0 for w in work)} of {len(work)} over)"
        lines.append(f"| {name} | {spread(work)} | {statistics.median(work) / f:.1f}× | {verdict} | "
                     f"{fmt(max(a for _, a, _ in runs))} |")
    lines.append("")


def bot_part(build, rounds, lines):
    """The bot over all levels from a fresh save: data on the build disk
    against tmpfs (the same work with syncs that cost nothing)."""
    l0 = load()
    runs = {"disk": [], "tmpfs": []}
    game = []
    failed = 0
    for _ in range(rounds):
        for where in runs:
            base = build if where == "disk" else "/dev/shm"
            d = tempfile.mkdtemp(prefix="tintrail-report-bot-", dir=base)
            try:
                t0 = time.monotonic()
                done = subprocess.run([os.path.join(build, "tintrail"), "--headless", "--autoplay", "--data-dir", d],
                                      capture_output=True, text=True)
                runs[where].append(time.monotonic() - t0)
                m = re.search(r"autoplay: ([0-9.]+) s of game time", done.stderr + done.stdout)
                game.append(float(m.group(1)) if m else 0.0)
                failed += done.returncode != 0
            finally:
                shutil.rmtree(d, ignore_errors=True)
    l1 = load()
    g = statistics.median(game)
    lines.append(f"The bot, all levels from a fresh save (`tintrail --headless --autoplay`, process start included; "
                 f"{rounds} rounds, disk and tmpfs alternated; {g:.0f} s of game time; runs with a level not won: "
                 f"{failed}; load {l0:.1f} before, {l1:.1f} after):")
    lines.append("")
    lines.append("| Data folder | Wall s min / median / max | Real time × min / median / max |")
    lines.append("|---|---|---|")
    for where, w in runs.items():
        lines.append(f"| {where}{' (floor)' if where == 'tmpfs' else ''} | {spread(w)} | {spread([g / x for x in w])} |")
    lines.append(f"| ratio disk / tmpfs (medians) | {statistics.median(runs['disk']) / statistics.median(runs['tmpfs']):.2f}× | |")
    lines.append("")


def timed(build, args, env):
    """Wall seconds and peak RSS (MB) of one run, measured by
    tintrail_peak_rss (a child of Python would count Python's own memory)."""
    out = subprocess.run([os.path.join(build, "tintrail_peak_rss")] + args, env=env, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True, check=True).stdout
    r = json.loads(out.strip().splitlines()[-1])
    return r["seconds"], r["peak_rss_kb"] / 1024.0


def first_frame(build, args, env, title):
    """Seconds from starting the program to its first frame on the X
    server (tintrail_press_probe shown: the window's centre no longer
    black); the program is then stopped."""
    probe = subprocess.Popen([os.path.join(build, "tintrail_press_probe"), title, "shown", "0", "0", "0", "0",
                              "266", "476", "8", "8"], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             text=True)
    time.sleep(0.2)  # the probe is up and looking for the window
    t0 = time.monotonic()
    p = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        out, _ = probe.communicate(timeout=30)
    finally:
        idle.stop(p)
    at = json.loads(out.strip().splitlines()[-1])["at"]
    return None if at is None else at / 1000.0 - t0


def startup_part(build, rounds, lines):
    screen, display = xvfb()
    data = tempfile.mkdtemp(prefix="tintrail-report-start-")
    l0 = load()
    results = {}
    try:
        subprocess.run([os.path.join(build, "tintrail"), "--headless", "--frames", "1", "--data-dir", data],
                       capture_output=True)
        for driver in ("software", "opengl"):
            env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
            if driver == "opengl":
                env["SDL_RENDER_DRIVER"] = "opengl"
            soft = ["software"] if driver == "software" else []
            floor_args = [os.path.join(build, "tintrail_vsync_floor"), "0"] + soft
            game_args = [os.path.join(build, "tintrail"), "--frames", "1", "--scene", "LEVEL_PLAY", "--data-dir", data]
            for _ in range(rounds):
                results.setdefault((driver, "floor"), []).append(timed(build, floor_args, env))
                results.setdefault((driver, "game"), []).append(timed(build, game_args, env))
                results.setdefault((driver, "floor first"), []).append(
                    first_frame(build, [os.path.join(build, "tintrail_vsync_floor"), "2"] + soft, env, "floor"))
                results.setdefault((driver, "game first"), []).append(
                    first_frame(build, game_args[:2] + ["600"] + game_args[3:], env, "Tintrail"))
                # A first start: nothing kept from an earlier run (the pictures).
                shutil.rmtree(os.path.join(data, "pictures"), ignore_errors=True)
                results.setdefault((driver, "game first cold"), []).append(
                    first_frame(build, game_args[:2] + ["600"] + game_args[3:], env, "Tintrail"))
    finally:
        idle.stop(screen)
        shutil.rmtree(data, ignore_errors=True)
    l1 = load()
    lines.append(f"Start-up in a window under Xvfb, the level scene; floor: the bare SDL window with the same renderer "
                 f"(`tintrail_vsync_floor`); {rounds} rounds alternated; load {l0:.1f} before, {l1:.1f} after. "
                 f"First frame: from starting the program to its first frame on the X server (read back by "
                 f"`tintrail_press_probe shown`), with the pictures an earlier start kept (the data folder's "
                 f"`pictures/`), and as a first start without them. Whole run: `--frames 1` from start to exit (wall clock and peak "
                 f"RSS from `wait4` in `tintrail_peak_rss`; the exit includes closing the sound device, which SDL lets drain for two "
                 f"buffers, about 46 ms; the floor opens no sound):")
    lines.append("")
    lines.append("| Renderer | Game first frame ms | Floor first frame ms | First frame ratio (medians; goal ≤ 1.2×) | "
                 "First start: game first frame ms, ratio | "
                 "Game whole run ms | Floor whole run ms | Whole run ratio | Game peak RSS MB | Floor peak RSS MB | "
                 "RSS ratio (goal ≤ 1.1×) |")
    lines.append("|---|---|---|---|---|---|---|---|---|---|---|")
    ms = lambda xs: [x * 1000.0 for x in xs]  # noqa: E731
    for driver in ("software", "opengl"):
        g, f = results[(driver, "game")], results[(driver, "floor")]
        gf = [x for x in results[(driver, "game first")] if x is not None]
        ff = [x for x in results[(driver, "floor first")] if x is not None]
        cold = [x for x in results[(driver, "game first cold")] if x is not None]
        first = (f"{spread(ms(gf))} | {spread(ms(ff))} | {statistics.median(gf) / statistics.median(ff):.2f}×"
                 if gf and ff else "not seen | | ")
        first += (f" | {spread(ms(cold))}, {statistics.median(cold) / statistics.median(ff):.2f}×" if cold and ff
                  else " | not seen")
        lines.append(f"| {driver} | {first} | {spread(ms([x for x, _ in g]))} | {spread(ms([x for x, _ in f]))} | "
                     f"{statistics.median(x for x, _ in g) / statistics.median(x for x, _ in f):.2f}× | "
                     f"{spread([m for _, m in g])} | {spread([m for _, m in f])} | "
                     f"{statistics.median(m for _, m in g) / statistics.median(m for _, m in f):.2f}× |")
    lines.append("")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--idle-seconds", type=float, default=10.0)
    ap.add_argument("--latency-samples", type=int, default=20)
    ap.add_argument("--out", default=None)
    ap.add_argument("--docs", action="store_true")
    ap.add_argument("--web-seconds", type=float, default=5.0)
    ap.add_argument("--part", action="append",
                    choices=["benchmarks", "bot", "startup", "idle", "latency", "hitches", "web"],
                    help="only this part (repeatable; not with --docs, which needs the whole report)")
    a = ap.parse_args()
    if a.part and a.docs:
        ap.error("--docs writes the whole report: leave out --part")
    lines = [f"Taken {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())} by `./scripts/bench --report` on "
             f"{os.cpu_count()} cores.", ""]
    parts = {"benchmarks": lambda: benchmark_part(a.build, a.rounds, lines),
             "bot": lambda: bot_part(a.build, max(3, a.rounds // 2), lines),
             "startup": lambda: startup_part(a.build, a.rounds, lines),
             "idle": lambda: idle_part(a.build, max(2, a.rounds // 2), a.idle_seconds, lines),
             "latency": lambda: latency_part(a.build, max(2, a.rounds // 2), a.latency_samples, lines),
             "hitches": lambda: hitches_part(a.build, max(3, a.rounds // 2), lines),
             "web": lambda: web.part(a.build, max(3, a.rounds // 2), a.web_seconds, lines, load, spread)}
    for name, part in parts.items():
        if a.part and name not in a.part:
            continue
        part()
        print("\n".join(lines), flush=True)
        print("-" * 40, flush=True)
    text = "\n".join(lines) + "\n"
    out = a.out or os.path.join(a.build, "bench-report.md")
    with open(out, "w") as f:
        f.write(text)
    print(f"written to {out}")
    if a.docs:
        path = os.path.join(ROOT, "docs", "performance.md")
        with open(path) as f:
            doc = f.read()
        if BEGIN not in doc or END not in doc:
            sys.exit(f"{path} has no {BEGIN} ... {END} block")
        head, rest = doc.split(BEGIN, 1)
        _, tail = rest.split(END, 1)
        with open(path, "w") as f:
            f.write(head + BEGIN + "\n" + text + END + tail)
        print(f"table written into {path}")


if __name__ == "__main__":
    main()
