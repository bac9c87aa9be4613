"""The browser build's figures for tools/bench/report.py, each against its
floor in the same round, alternated:

- level 44's frame headless (the game's step, no drawing): the node build
  (the page's code under node) against native Release;
- the bot over levels 1-49 from a fresh save: node against native;
- the page in headless chromium (tools/web/bench_page.cjs): page load to the
  first frame against bare canvas pages, level 44's frame (step and drawing)
  against a bare WebGL page drawing one full-canvas picture;
- the next generated level made in one frame of the page (the page opened
  at #CODE) against native Release making the same level.

Needs build-web/ (./scripts/web), chromium and puppeteer-core
(tests/web/run.sh build); without them the report says so in one line.
"""
import json
import os
import re
import shutil
import socket
import statistics
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

WEB = os.path.join(ROOT, "build-web")
MODULES = os.path.join(os.environ.get("TINTRAIL_WEB_CACHE") or
                       os.path.join(os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"),
                                    "tintrail-web"), "npm", "node_modules")
HEAVIEST = 44  # the first level with the most balls (7), as bench/level_bench.cpp picks it
FRAMES = 100000  # frames timed headless, less a run of SHORT: start-up and the scene load drop out
SHORT = 60
BANDS = (3, 4, 5)
ALPHABET = "2346789ACDEFHJKMNPRTWXY"
GENERATOR_VERSION = 2  # kGeneratorVersion: the levels a link made today opens


def level_code(band, seed, version=GENERATOR_VERSION):
    """The generated level's code (base 23 digits and a weighted check
    character), as the game writes it."""
    value = (((version - 1) * 8 + band - 1) << 32) + seed
    digits = []
    for _ in range(9):
        digits.insert(0, value % 23)
        value //= 23
    total = sum((i + 1) * d for i, d in enumerate(digits))
    digits.append((-7 * total) % 23)
    return "".join(ALPHABET[d] for d in digits)


def missing():
    """Why the browser figures cannot be taken here, or None."""
    for f in ("tintrail.html", "tintrail.wasm", "tintrail.data", "tintrail-node.js"):
        if not os.path.isfile(os.path.join(WEB, f)):
            return f"no build-web/{f} (`./scripts/web`, or `./scripts/bench --report --web`)"
    if not shutil.which("node"):
        return "no node"
    if not os.access("/usr/bin/chromium", os.X_OK):
        return "no /usr/bin/chromium"
    if not os.path.isfile(os.path.join(MODULES, "puppeteer-core", "package.json")):
        return "no puppeteer-core (`tests/web/run.sh build`)"
    return None


def node_args(args):
    # Debian's emscripten 3.1.6 loads the .wasm with fetch() when node has it,
    # which fails from a file path.
    return ["node", "--no-experimental-fetch", os.path.join(WEB, "tintrail-node.js")] + args + [
        "--content", os.path.join(ROOT, "content")]


def headless(build, side, args):
    return ([os.path.join(build, "tintrail")] + args) if side == "native" else node_args(args)


def wall(cmd):
    t0 = time.monotonic()
    done = subprocess.run(cmd, cwd=ROOT, capture_output=True, text=True)
    t = time.monotonic() - t0
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd[:3])} failed: {done.stderr[-500:]}")
    return t, done.stdout + done.stderr


def frame_us(build, side, save):
    """µs per frame of the heaviest level waiting for its first path,
    headless: a run of FRAMES + SHORT frames less a run of SHORT."""
    times = []
    for n in (SHORT, FRAMES + SHORT):
        d = tempfile.mkdtemp(prefix="tintrail-report-web-", dir="/dev/shm")
        try:
            shutil.copytree(save, d, dirs_exist_ok=True)
            times.append(wall(headless(build, side, ["--headless", "--scene", "LEVEL_PLAY", "--frames", str(n),
                                                     "--data-dir", d]))[0])
        finally:
            shutil.rmtree(d, ignore_errors=True)
    return (times[1] - times[0]) / FRAMES * 1e6


def bot(build, side):
    """Wall seconds and game seconds of the bot over levels 1-49 from a
    fresh save on tmpfs (the disk's syncs are another measurement)."""
    d = tempfile.mkdtemp(prefix="tintrail-report-web-", dir="/dev/shm")
    try:
        t, out = wall(headless(build, side, ["--headless", "--autoplay", "--levels", "1-49", "--data-dir", d]))
    finally:
        shutil.rmtree(d, ignore_errors=True)
    m = re.search(r"autoplay: ([0-9.]+) s of game time", out)
    won = re.search(r"autoplay: (\d+) won, (\d+) failed", out)
    return t, float(m.group(1)) if m else 0.0, bool(won and won.group(2) == "0")


def native_make_ms(build, levels):
    """Per (band, seed), ms of native Release making that level
    (`BM_GenerateOne`, the median of its iterations' mean)."""
    pattern = "^BM_GenerateOne/(" + "|".join(f"{b}/{s}" for b, s in levels) + ")$"
    out = subprocess.run([os.path.join(build, "tintrail_bench"), f"--benchmark_filter={pattern}",
                          "--benchmark_min_time=0.3", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    made = {}
    for b in json.loads(out)["benchmarks"]:
        _, band, seed = b["run_name"].split("/")
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        made[(int(band), int(seed))] = None if b.get("error_occurred") else b["real_time"] * scale
    return made


def page_round(save_file, seconds, codes, port):
    """One run of tools/web/bench_page.cjs: its JSON lines."""
    env = dict(os.environ, TINTRAIL_NODE_MODULES=MODULES)
    out = subprocess.run(["node", os.path.join(ROOT, "tools", "web", "bench_page.cjs"),
                          f"http://127.0.0.1:{port}/tintrail.html", save_file, "1", str(seconds)] + codes,
                         cwd=ROOT, env=env, capture_output=True, text=True, timeout=600)
    if out.returncode != 0:
        raise RuntimeError(f"bench_page.cjs failed: {out.stderr[-800:]}")
    return [json.loads(line) for line in out.stdout.splitlines() if line.startswith("{")]


def serve():
    """tools/web/serve.py on TINTRAIL_WEB_PORT (default 8619), up."""
    port = int(os.environ.get("TINTRAIL_WEB_PORT", "8619"))
    proc = subprocess.Popen(["/usr/bin/python3", os.path.join(ROOT, "tools", "web", "serve.py"), WEB, "--port",
                             str(port)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(50):
        try:
            socket.create_connection(("127.0.0.1", port), timeout=0.2).close()
            return proc, port
        except OSError:
            if proc.poll() is not None:
                raise RuntimeError(f"tools/web/serve.py could not serve on port {port} (TINTRAIL_WEB_PORT)")
            time.sleep(0.1)
    return proc, port


def measure(build, rounds, seconds, load):
    save = tempfile.mkdtemp(prefix="tintrail-report-web-save-", dir="/dev/shm")
    r = {"frame": {"native": [], "node": []}, "bot": {"native": [], "node": []}, "bot_failed": 0,
         "load": {"game": [], "canvas": [], "files": []}, "page": {"game": [], "floor": []},
         "make": {}, "page_failed": [], "loads": [load()]}
    server = None
    try:
        subprocess.run([os.path.join(build, "tintrail"), "--headless", "--autoplay", "--levels",
                        f"1-{HEAVIEST - 1}", "--data-dir", save], check=True, capture_output=True)
        for side in ("native", "node"):  # a first run of each, not counted: files into the page cache
            frame_us(build, side, save)
        for _ in range(rounds):
            for side in ("native", "node"):
                r["frame"][side].append(frame_us(build, side, save))
        r["loads"].append(load())
        for _ in range(rounds):
            for side in ("native", "node"):
                t, game, won = bot(build, side)
                r["bot"][side].append((t, game))
                r["bot_failed"] += not won
        r["loads"].append(load())
        server, port = serve()
        seeds = min(8, max(3, rounds // 2))
        # The page opened at (band, seed) makes (band, seed + 1) ahead.
        opened = {level_code(b, s): (b, s) for b in BANDS for s in range(1, seeds + 1)}
        for k in range(rounds):
            # The codes of this round: a seed of each band; every seed once over the rounds.
            codes = [c for c, (_, s) in opened.items() if (s - 1) % rounds == k]
            try:
                page = page_round(os.path.join(save, "player.dat"), seconds, codes, port)
            except (RuntimeError, subprocess.TimeoutExpired) as e:
                r["page_failed"].append(str(e).strip().splitlines()[-1][:200])
                continue
            native = native_make_ms(build, [(b, s + 1) for b, s in (opened[c] for c in codes)]) if codes else {}
            for o in page:
                if o["what"] == "load":
                    r["load"][o["side"]].append(o["ms"])
                elif o["what"] == "frame":
                    r["page"][o["side"]].append(o)
                elif o["what"] == "generated":
                    b, s = opened[o["code"]]
                    r["make"].setdefault(b, []).append((o["ms"] if o["ready"] else None, native.get((b, s + 1))))
        r["loads"].append(load())
    finally:
        if server:
            server.terminate()
            server.wait()
        shutil.rmtree(save, ignore_errors=True)
    r["seeds"] = seeds
    return r


def part(build, rounds, seconds, lines, load, spread):
    why = missing()
    if why:
        lines.append(f"In the browser: not measured in this run ({why}).")
        lines.append("")
        return
    try:
        r = measure(build, rounds, seconds, load)
    except (RuntimeError, OSError, subprocess.CalledProcessError) as e:
        lines.append(f"In the browser: the measurement failed ({str(e).strip()[-300:]}).")
        lines.append("")
        return
    l0, l1, l2, l3 = r["loads"]
    ratio = lambda a, b: f"{statistics.median(a) / statistics.median(b):.2f}×"  # noqa: E731
    lines.append(f"In the browser (`build-web/` from `./scripts/web`: emscripten, `-O3`, one thread; node is the "
                 f"page's code under node, headless; the page in headless chromium at 390 × 844 CSS pixels, device "
                 f"pixel ratio 2, software WebGL, served from localhost; {rounds} rounds, each measurement alternated "
                 f"with its floor; load {l0:.1f} at the start, {l1:.1f} after the frames, {l2:.1f} after the bot, "
                 f"{l3:.1f} at the end):")
    lines.append("")
    lines.append("| Measurement | Game min / median / max | Floor min / median / max | Ratio of medians |")
    lines.append("|---|---|---|---|")
    nf, ff = r["frame"]["node"], r["frame"]["native"]
    lines.append(f"| Level {HEAVIEST} waiting for its first path, one frame headless (µs; {FRAMES:,} frames less "
                 f"{SHORT}): node against native Release | {spread(nf)} | {spread(ff)} | **{ratio(nf, ff)}** |")
    nb, fb = [t for t, _ in r["bot"]["node"]], [t for t, _ in r["bot"]["native"]]
    game = statistics.median(g for _, g in r["bot"]["native"])
    lines.append(f"| The bot, levels 1–49 from a fresh save on tmpfs (wall s, process start included; {game:.0f} s of "
                 f"game time; runs with a level not won: {r['bot_failed']}): node against native Release | "
                 f"{spread(nb)} ({statistics.median(game / x for x in nb):,.0f}× real time) | "
                 f"{spread(fb)} ({statistics.median(game / x for x in fb):,.0f}×) | **{ratio(nb, fb)}** |")
    if r["page_failed"]:
        lines.append(f"| Rounds of the page that failed and are not counted: {len(r['page_failed'])} "
                     f"({r['page_failed'][0]}) | | | |")
    if not r["load"]["game"] or not r["page"]["game"] or not r["page"]["floor"]:
        lines.append("")
        return
    lg, lc, lf = r["load"]["game"], r["load"]["canvas"], r["load"]["files"]
    lines.append(f"| Page load to first frame (ms from navigation start, a fresh browser context each: nothing "
                 f"cached, no service worker) against a bare canvas page's first WebGL frame | {spread(lg)} | "
                 f"{spread(lc)} | **{ratio(lg, lc)}** |")
    lines.append(f"| the same, against a bare page that first fetches the same `tintrail.data` and compiles the same "
                 f"`tintrail.wasm` | | {spread(lf)} | **{ratio(lg, lf)}** |")
    pg, pf = r["page"]["game"], r["page"]["floor"]
    pgm, pfm = [o["mean"] for o in pg], [o["mean"] for o in pf]
    lines.append(f"| Level {HEAVIEST} in the page, the game's time in a frame (step and drawing at 780 × 1688; ms, "
                 f"the mean over {seconds:.0f} s; worst frame {spread([o['max'] for o in pg])}; "
                 f"{statistics.median(o['count'] for o in pg):.0f} frames a run) against a bare WebGL page drawing "
                 f"one full-canvas picture a frame, timed the same way | {spread(pgm)} | {spread(pfm)} | "
                 f"**{ratio(pgm, pfm)}** |")
    for band, runs in sorted(r["make"].items()):
        page = [p for p, _ in runs if p is not None]
        native = [n for _, n in runs if n is not None]
        not_made = sum(p is None for p, _ in runs)
        lines.append(f"| The next generated level (band {band}) made in one frame of the page opened at its "
                     f"code's level (ms, `makeAheadNow`; opened at seeds 1–{r['seeds']}{f'; not made: {not_made}' if not_made else ''}) "
                     f"against native Release making the same levels (`BM_GenerateOne`) | "
                     f"{spread(page) if page else 'none made'} | {spread(native) if native else 'none made'} | "
                     f"{f'**{ratio(page, native)}**' if page and native else ''} |")
    raw = gz = 0
    for f in ("tintrail.html", "tintrail.js", "tintrail.wasm", "tintrail.data"):
        raw += os.path.getsize(os.path.join(WEB, f))
        gz += len(subprocess.run(["gzip", "-9c", os.path.join(WEB, f)], check=True, capture_output=True).stdout)
    lines.append("")
    lines.append(f"The page's four files (`tintrail.html`, `.js`, `.wasm`, `.data`) as measured: {raw / 1e6:.2f} MB, "
                 f"{gz / 1e6:.2f} MB with `gzip -9` each (goal ≤ 2.3 MB; their history in \"The page's size\" below).")
    lines.append("")
