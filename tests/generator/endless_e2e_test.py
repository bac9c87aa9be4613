"""The endless run through the program and the automation driver: first-try
wins raise the band, a level that failed twice lowers it (won or skipped), a
level that failed once keeps it; the run is entered from the pack list and
--endless, its level, band and fails kept in the progress book across
restarts, each level the one of the player's own seed order; the share
button offers the level's code."""
import math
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
from play_helpers import balls_in_turn_order, spots_by_colour, straight, texts, wait_for_panel  # noqa: E402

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


def wall_discs(g):
    """Each wall as a disc round it, wide enough to steer a stroke clear of it."""
    discs = []
    for w in g.find(tag="wall"):
        box = g.field(w["path"], "BoxCollider2D", "size") if "BoxCollider2D" in w["components"] else None
        discs.append((w["position"][:2], math.hypot(*box) / 2 if box else 1.0))
    return discs


def clear_of(discs, a, b, room=0.6):
    def dist(p):
        ab = (b[0] - a[0], b[1] - a[1])
        t = max(0.0, min(1.0, ((p[0] - a[0]) * ab[0] + (p[1] - a[1]) * ab[1]) / max(1e-9, ab[0] ** 2 + ab[1] ** 2)))
        return math.dist(p, (a[0] + ab[0] * t, a[1] + ab[1] * t))
    return all(dist(c) > r + room for c, r in discs)


def ground_of(g):
    ground = g.find(tag="ground")[0]
    size = g.field(ground["path"], "BoxCollider2D", "size")
    return ground["position"][:2], size


def around(discs, ground, a, b):
    """a to b, bent once round the walls in the way when it must (a wall stops a stroke)."""
    if clear_of(discs, a, b):
        return straight(a, b)
    (gx, gy), (w, h) = ground
    on_ground = lambda p: abs(p[0] - gx) < w / 2 - 0.6 and abs(p[1] - gy) < h / 2 - 0.6  # noqa: E731
    for c, r in discs:
        d = (b[0] - a[0], b[1] - a[1])
        n = math.hypot(*d) or 1.0
        for side, out in ((s, o) for o in (1.4, 2.2, 3.0) for s in (1, -1)):
            via = (c[0] - d[1] / n * side * (r + out), c[1] + d[0] / n * side * (r + out))
            if on_ground(via) and clear_of(discs, a, via) and clear_of(discs, via, b):
                return straight(a, via) + straight(via, b)[1:]
    return straight(a, b)


def lose(g):
    """Two balls drawn through each other's start meet head-on halfway; the
    others go to their spots, round the walls (a stroke into one is refused)."""
    g.advance(0.6)
    spots = spots_by_colour(g)
    balls = balls_in_turn_order(g)
    discs, ground = wall_discs(g), ground_of(g)
    pairs = sorted((math.dist(a[1], b[1]), i, j) for i, a in enumerate(balls) for j, b in enumerate(balls) if i < j
                   and clear_of(discs, a[1], b[1]) and clear_of(discs, b[1], spots[a[2]]) and clear_of(discs, a[1], spots[b[2]]))
    _, i, j = pairs[0]
    for k, (_, pos, colour) in enumerate(balls):
        other = balls[j][1] if k == i else balls[i][1] if k == j else None
        pts = straight(pos, other) + straight(other, spots[colour])[1:] if other else around(discs, ground, pos, spots[colour])
        g.drag(pts, then=2)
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
                self.assertEqual(run_of(g), {"salt": salt, "level": 5, "band": 3, "fails": 0, "won": 3, "stars": 8})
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
