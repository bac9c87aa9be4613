#!/usr/bin/env python3
"""Soak: plays many levels in one game process through the automation driver
and samples the process's resident memory after every level.

Usage: tools/robustness/soak.py [--levels N] [--warm-up W] [--max-growth-kb K]
                                [--binary PATH] [--seed S]

The game starts at the splash, goes through the main menu and the level
selection, and then cycles through levels 1 to 5 as a player would (paths
drawn with touches, panels answered with presses): wins, a failed attempt
each cycle (retried, or skipped every other cycle), the gift pop-up,
interstitials closed early, a rewarded 2x watched every third win, the rate
prompt answered, and a trip back through the main menu and the level
selection after level 5. Each played attempt counts as a level.

Resident memory (VmRSS) is read after each level. After the first W levels
(the warm-up: caches, the first scene loads, the log filling up) it must not
grow by more than K kB. Prints one summary line; exits 1 when it grew more
or the run broke. With a sanitizer build, the allocator's quarantine is
turned off for the run so that freed memory is reused as it would be.
"""
import argparse
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.join(ROOT, "tests", "level_ui"))
from driver import Game  # noqa: E402
from play_helpers import UI, solve_level  # noqa: E402


def rss_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS for %d" % pid)


def panels_up(g):
    return {p["path"].rsplit("/", 1)[-1] for p in g.request("ui")["panels"] if p["active"] and p["alpha"] >= 1}


class Player:
    def __init__(self, g):
        self.g = g
        self.wins = 0

    def close_ad(self, watched=False):
        if self.g.request("ads")["showing"]:
            self.g.request("ads_finish", watched=watched)

    def wait_for(self, wanted, limit=12.0):
        """Answers what comes up on the way (ads, the gift, the rate prompt)
        until one of `wanted` panels is fully up; returns its name."""
        g = self.g
        waited = 0.0
        while waited < limit:
            up = panels_up(g)
            if "GiftPanel" in up:
                self.close_ad()
                g.press(component=UI, operation="GetGiftCoins")
            elif "RatePanel" in up:
                self.close_ad()
                g.press(component=UI, operation="RateNO")
                g.advance(0.6)
            else:
                for name in wanted:
                    if name in up:
                        self.close_ad()  # the interstitial that comes with a result
                        return name
            g.advance(0.25)
            waited += 0.25
        raise RuntimeError("none of %s came up; panels: %s" % (wanted, sorted(panels_up(g))))

    def enter_level_selection_and_play_one(self):
        g = self.g
        g.press(component="UiMenu", operation="Play")
        g.press(component="PackList", operation="Open", arg=0)  # the first pack
        g.advance(7.5)  # the level selection's loading cover
        self.close_ad()
        g.press(component="LevelSelection", operation="Play", arg=1)
        g.step(2)

    def win(self, level):
        g = self.g
        solve_level(g)
        self.wait_for(["CompletePanel"])
        self.wins += 1
        if self.wins % 3 == 0 and not g.request("ads")["showing"]:
            # 2x coins: a video watched to the end (no button when the level paid nothing).
            if g.request("press", check=False, component=UI, operation="ShowRewardedVideo", arg=0)["ok"]:
                self.close_ad(watched=True)
                g.advance(0.6)
        g.advance(0.6)
        self.wait_for(["CompletePanel"])
        if level < 5:
            g.press(component=UI, operation="NextLevel")
            g.step(2)
        else:
            g.press(component=UI, operation="MainMenu")
            g.advance(1.5)
            self.close_ad()
            self.enter_level_selection_and_play_one()

    def fail(self, retry):
        g = self.g
        solve_level(g, via={"Blue": (0, -0.5), "Yellow": (0, -0.5)})
        self.wait_for(["FailPanel"])
        g.press(component=UI, operation="Retry" if retry else "SkipLevel")
        g.step(2)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--levels", type=int, default=300)
    ap.add_argument("--warm-up", type=int, default=None, help="default: a third of the levels, at least 30")
    ap.add_argument("--max-growth-kb", type=int, default=1024)
    ap.add_argument("--binary", default=None)
    ap.add_argument("--seed", type=int, default=11)
    ap.add_argument("--samples", default=None, help="write every level's resident memory (kB) to this file")
    a = ap.parse_args()
    warm = a.warm_up if a.warm_up is not None else max(30, a.levels // 3)
    if warm >= a.levels:
        ap.error("the warm-up must be shorter than the run")
    os.environ["ASAN_OPTIONS"] = os.environ.get("ASAN_OPTIONS", "") + \
        ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0:detect_leaks=0"

    start = time.monotonic()
    samples = []
    with Game(binary=a.binary, seed=a.seed) as g:
        p = Player(g)
        g.advance(5.1)  # the splash
        g.advance(1.0)
        p.enter_level_selection_and_play_one()
        cycle = 0
        while len(samples) < a.levels:
            for level in range(1, 6):
                if level == 2:
                    p.fail(retry=cycle % 2 == 0)
                    samples.append(rss_kb(g.proc.pid))
                p.win(level)
                samples.append(rss_kb(g.proc.pid))
            cycle += 1
        record = g.request("save")["record"]
        log = g.request("log")
    seconds = time.monotonic() - start
    samples = samples[:a.levels]
    if a.samples:
        with open(a.samples, "w") as f:
            f.write("\n".join(map(str, samples)) + "\n")
    base = samples[warm - 1]
    peak = max(samples[warm:])
    growth = peak - base
    ok = growth <= a.max_growth_kb
    print("soak: %d levels in %.0f s (%d cycles); resident memory %d kB after the %d-level warm-up, peak %d kB "
          "after it, last %d kB: growth %+d kB (limit %d kB); log lines written %d, kept %d; coins %d%s"
          % (len(samples), seconds, cycle, base, warm, peak, samples[-1], growth, a.max_growth_kb,
             log["next"], len(log["lines"]), record["coins"], "" if ok else " -- FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
