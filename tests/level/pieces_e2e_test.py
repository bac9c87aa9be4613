"""Walls, sweepers, mud, boost and gates: for each piece a set of paths is
drawn through the automation driver and driven by the game, and the same
dots (as the game laid them) are driven by the solver's simulation. Both must
end the same way in the same fixed step: won or failed, and on what."""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.environ.get("TINTRAIL_SOURCE", "."), "tools"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from piece_play import Bench, ball, box, gate, level, line, spot, switch  # noqa: E402


RED, BLUE = ball("Red", 0, -5), ball("Blue", 3, -2)
GAP = [box("prefabs/wall.json", "Wall Left", -3, 0, 4, 0.5), box("prefabs/wall.json", "Wall Right", 3, 0, 4, 0.5)]
BAR = box("prefabs/sweeper.json", "Sweeper", -4, 0, 1.2, 0.5, "Sweeper", {"track": "Line", "travel": [8, 0], "speed": 4})
ROTOR = box("prefabs/sweeper.json", "Rotor", 1.6, 0.5, 4, 0.4, "Sweeper", {"track": "Turn", "pivot": [0, 0], "speed": 75})

# name, level objects, paths (None: the solver's plan), how it must end.
CASES = [
    ("a wall is driven round", [ball("Red", -2, -5), spot("Red", -2, 4),
                                box("prefabs/wall.json", "Wall", -1, 0, 8, 0.6)], None, "won"),
    ("a sweeper meets a ball", [RED, spot("Red", 0, 5), BAR], {"Red": line((0, -5), (0, 5))[:-1]}, "Sweeper"),
    ("a sweeper is waited for", [RED, spot("Red", 0, 5), BAR], None, "won"),
    ("a turning sweeper meets a ball", [RED, spot("Red", 0, 5), ROTOR], {"Red": line((0, -5), (0, 5))[:-1]}, "Rotor"),
    ("mud slows a ball", [RED, spot("Red", 0, 5), box("prefabs/mud.json", "Mud", 0, 0, 4, 4, "SpeedZone", {"size": [4, 4]})],
     {"Red": line((0, -5), (0, 5))[:-1]}, "won"),
    ("boost speeds a ball", [RED, spot("Red", 0, 5),
                             box("prefabs/boost.json", "Boost", 0, 0, 4, 4, "SpeedZone", {"size": [4, 4]})],
     {"Red": line((0, -5), (0, 5))[:-1]}, "won"),
    ("a closed gate meets a ball", [RED, spot("Red", 0, 5), BLUE, spot("Blue", 3, -5)] + GAP +
     [gate("Blue", 0, 0, 2, 0.5, [2, 0]), switch("Blue", -3, -3)],
     {"Red": line((0, -5), (0, 5))[:-1], "Blue": line((3, -2), (3, -5))[:-1]}, "Gate Blue"),
    ("a switch opens the gate in time", [RED, spot("Red", 0, 5), BLUE, spot("Blue", 3, -5)] + GAP +
     [gate("Blue", 0, 0, 2, 0.5, [2, 0]), switch("Blue", 3, -3.2)],
     {"Red": line((0, -5), (0, 5))[:-1], "Blue": line((3, -2), (3, -5))[:-1]}, "won"),
]

CAUSE = {"Sweeper": "A ball hit a sweeper", "Rotor": "A ball hit a sweeper", "Gate Blue": "A ball hit a closed gate"}


class PiecesEndAsTheSolverSays(unittest.TestCase):
    def test_each_piece_ends_the_same_in_the_game_and_the_solver(self):
        bench = Bench()
        self.addCleanup(bench.close)
        for name, things, paths, expected in CASES:
            with self.subTest(name):
                bench.put(level(things))
                laid, (outcome, step) = bench.play(paths or bench.plan())
                dots = os.path.join(bench.tmp, "dots.json")
                with open(dots, "w") as f:
                    json.dump({"balls": laid}, f)
                sim = bench.tool("simulate", bench.file, dots)
                self.assertEqual(outcome, "won" if sim["won"] else "contact" if sim["contact"] else "nothing")
                self.assertEqual(step, sim["frame"], sim)
                self.assertEqual(expected, "won" if sim["won"] else sim["piece"], sim)
                if expected != "won":
                    self.assertEqual(bench.cause, CAUSE[expected], "the fail panel names what the ball hit")


if __name__ == "__main__":
    unittest.main()
