"""The endless run through the program and the automation driver: first-try
wins raise the band, a level that failed twice lowers it (won or skipped), a
level that failed once keeps it; the run is entered from the pack list and
--endless, its level, band and fails kept in the progress book across
restarts, each level the one of the player's own seed order; the share
button offers the level's code."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
sys.path.insert(0, os.path.join(HERE, "..", "level_ui"))
sys.path.insert(0, HERE)
from driver import Game  # noqa: E402
from generated_e2e_test import code  # noqa: E402
from play_helpers import solve_level, texts, wait_for_panel  # noqa: E402

BINARY = os.environ.get("TINTRAIL_BINARY", "build/tintrail")
MASK = 0x7FFFFFFF


def order(n):
    """The run's seed order, written out again from its definition."""
    x = n & MASK
    x = (x * 0x2C1B3C6D + 0x297A2D39) & MASK
    x ^= x >> 15
    x = (x * 0x5BD1E995) & MASK
    x ^= x >> 13
    x = (x * 0x1B873593) & MASK
    x ^= x >> 16
    return x


def autoplay(data, levels):
    r = subprocess.run([BINARY, "--headless", "--autoplay", "--endless", "--levels", "1-%d" % levels, "--data-dir", data],
                       capture_output=True, text=True, timeout=600)
    return re.findall(r"^level \d+: (won|failed).*?(?:; (Endless \d+ \(band \d\)))?$", r.stdout, re.M), r


def run_of(g):
    return g.request("progress")["book"]["sections"]["endless"]


def lose(g):
    """Every ball straight to its spot: from band 2 that loses, as each level proved."""
    solve_level(g)
    wait_for_panel(g, "FailPanel")


class Endless(unittest.TestCase):
    def test_the_band_follows_first_try_wins_and_repeated_fails(self):
        with tempfile.TemporaryDirectory(prefix="tintrail-endless-") as data:
            played, r = autoplay(data, 3)
            self.assertEqual(played, [("won", "Endless 1 (band 1)"), ("won", "Endless 2 (band 2)"),
                                      ("won", "Endless 3 (band 3)")], r.stdout + r.stderr)

            with Game(binary=BINARY, data_dir=data, scene="PACKS") as g:
                g.advance(0.5)
                self.assertEqual(texts(g)["Standing"], "Band 4 · 3 won")
                g.press(component="PackList", operation="Endless")
                g.advance(0.6)
                self.assertEqual(texts(g)["LevelText"], "Endless 4 (band 4)")
                salt = run_of(g)["salt"]
                # The share button offers this level's code: band 4, the seed of level 4 of the player's order.
                g.press(component="LevelUiManager", operation="Share")
                self.assertEqual(g.request("opened")["shares"][-1], "Try Tintrail level " + code(4, order(salt + 4)))

                lose(g)
                self.assertEqual(run_of(g)["fails"], 1)
                g.press(component="LevelUiManager", operation="Retry")
                g.advance(0.3)
                self.assertEqual(texts(g)["LevelText"], "Endless 4 (band 4)", "a retry plays the same level")
                lose(g)
                g.press(component="LevelUiManager", operation="SkipLevel")
                g.advance(0.3)
                # Failed twice and skipped: one band down, the next level of the order.
                self.assertEqual(texts(g)["LevelText"], "Endless 5 (band 3)")
                self.assertEqual(run_of(g), {"salt": salt, "level": 5, "band": 3, "fails": 0, "won": 3, "stars": 9})
                lose(g)

            # The fail is kept across a restart; a win after one fail keeps the band.
            with Game(binary=BINARY, data_dir=data, extra=["--endless"]) as g:
                g.advance(0.3)
                self.assertEqual(texts(g)["LevelText"], "Endless 5 (band 3)")
                self.assertEqual(run_of(g)["fails"], 1)
            played, r = autoplay(data, 2)
            self.assertEqual(played, [("won", "Endless 5 (band 3)"), ("won", "Endless 6 (band 3)")], r.stdout)
            with Game(binary=BINARY, data_dir=data, scene="PACKS") as g:
                run = run_of(g)
            self.assertEqual((run["level"], run["band"], run["won"]), (7, 4, 5))

    def test_the_runs_of_two_players_go_their_own_ways(self):
        # The salt comes from the game's random numbers (--seed here), once per player.
        salts = []
        for seed in (1, 2):
            with tempfile.TemporaryDirectory(prefix="tintrail-endless-") as data:
                with Game(binary=BINARY, data_dir=data, seed=seed, extra=["--endless"]) as g:
                    g.advance(0.3)
                    salts.append(run_of(g)["salt"])
                    self.assertEqual(texts(g)["LevelText"], "Endless 1 (band 1)")
                    # A new player's tutorial hint holds the share button's
                    # corner; a pause counts the tutorial as done.
                    g.press(component="LevelUiManager", operation="Pause")
                    g.advance(0.5)
                    g.press(component="LevelUiManager", operation="Resume")
                    g.advance(0.3)
                    g.press(component="LevelUiManager", operation="Share")
                    self.assertEqual(g.request("opened")["shares"], ["Try Tintrail level " + code(1, order(salts[-1] + 1))])
        self.assertNotEqual(salts[0], salts[1])


if __name__ == "__main__":
    unittest.main()
