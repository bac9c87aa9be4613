"""Coins taken in the game and in the solver's drive, frame for frame: for
each kind of ground piece a plan is drawn through the automation driver and
driven by the game, and the dots the game laid are driven by the solver's
simulation. Both must take the same coins in the same fixed steps, and the
win panel's coin star must be lit exactly when every coin was taken."""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.environ.get("TINTRAIL_SOURCE", "."), "tools"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from piece_play import Bench, ball, box, coin, gate, level, line, spot, switch  # noqa: E402

RED, BLUE = ball("Red", 0, -5), ball("Blue", 3, -2)
STRAIGHT = {"Red": line((0, -5), (0, 5))[:-1]}
# A ball of radius 0.55 takes a coin of radius 0.3 when their centres come
# closer than 0.85: one coin on the way, one just inside that reach, one
# just outside it.
ON_THE_WAY = [coin("Coin Way", 0, -2.5), coin("Coin Graze", 0.84, 2.2), coin("Coin Miss", -0.86, 1.0)]
GAP = [box("prefabs/wall.json", "Wall Left", -3, 0, 4, 0.5), box("prefabs/wall.json", "Wall Right", 3, 0, 4, 0.5)]
BAR = box("prefabs/sweeper.json", "Sweeper", -4, 0, 1.2, 0.5, "Sweeper", {"track": "Line", "travel": [8, 0], "speed": 4})
ROTOR = box("prefabs/sweeper.json", "Rotor", 1.6, 0.5, 4, 0.4, "Sweeper", {"track": "Turn", "pivot": [0, 0], "speed": 75})


def zone(prefab, name):
    return box(prefab, name, 0, 0, 4, 4, "SpeedZone", {"size": [4, 4]})


# name, level objects, paths (None: the solver's plan, routed for the coins).
CASES = [
    ("plain ground", [RED, spot("Red", 0, 5)] + ON_THE_WAY, STRAIGHT),
    ("two balls, a coin each", [ball("Red", -2, -5), spot("Red", -2, 4), ball("Blue", 2, -5), spot("Blue", 2, 4),
                                coin("Coin Red", -2, -1), coin("Coin Blue", 2.6, 1.5)], None),
    ("round a wall", [ball("Red", -2, -5), spot("Red", -2, 4), box("prefabs/wall.json", "Wall", -1, 0, 8, 0.6),
                      coin("Coin Gap", 4.3, 0), coin("Coin Beyond", 1.0, 2.5)], None),
    ("a sweeper waited for", [RED, spot("Red", 0, 5), BAR, coin("Coin Before", 0, -3), coin("Coin After", 0, 2.5)],
     None),
    ("a turning sweeper", [RED, spot("Red", 0, 5), ROTOR, coin("Coin", 0, -3)], None),
    ("in mud", [RED, spot("Red", 0, 5), zone("prefabs/mud.json", "Mud")] + ON_THE_WAY, STRAIGHT),
    ("on boost", [RED, spot("Red", 0, 5), zone("prefabs/boost.json", "Boost")] + ON_THE_WAY, STRAIGHT),
    ("through a gate its switch opened", [RED, spot("Red", 0, 5), BLUE, spot("Blue", 3, -5)] + GAP +
     [gate("Blue", 0, 0, 2, 0.5, [2, 0]), switch("Blue", 3, -3.2), coin("Coin Gate", 0, 1.2),
      coin("Coin Switch", 3.5, -4.0)],
     {"Red": line((0, -5), (0, 5))[:-1], "Blue": line((3, -2), (3, -5))[:-1]}),
    # The red ball crosses its spot (the level is won there) and drives on
    # over a coin before it comes back: the run is decided, that coin is not
    # taken, in the game as in the solver.
    ("a coin after the win", [RED, spot("Red", 0, 0), coin("Coin Early", 0, -2.5), coin("Coin Late", 0, 3.5)],
     {"Red": line((0, -5), (0, 4.5)) + [(0.6, 4.5), (0.6, 3.9), (0.6, 3.3), (0.6, 2.7), (0.6, 2.1), (0.6, 1.5)]}),
]


class CoinsAsTheSolverSays(unittest.TestCase):
    def test_each_piece_takes_the_same_coins_in_the_same_steps(self):
        bench = Bench()
        self.addCleanup(bench.close)
        for name, things, paths in CASES:
            with self.subTest(name):
                bench.put(level(things))
                laid, (outcome, step) = bench.play(paths or bench.plan("--coin-bonus", "30"), after_win=90)
                dots = os.path.join(bench.tmp, "dots.json")
                with open(dots, "w") as f:
                    json.dump({"balls": laid}, f)
                sim = bench.tool("simulate", bench.file, dots)
                self.assertEqual((outcome, step), ("won", sim["frame"]), sim)
                taken = {c["name"]: c["frame"] for c in sim["coins"] if c["frame"] >= 0}
                self.assertTrue(taken, "the case takes a coin")
                self.assertEqual(bench.coin_steps, taken)
                every = len(taken) == len(sim["coins"])
                self.assertEqual(bench.stars, [True, True, every])


if __name__ == "__main__":
    unittest.main()
