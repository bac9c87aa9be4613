"""Walls, sweepers, mud, boost and gates: for each piece a set of paths is
drawn through the automation driver and driven by the game, and the same
dots (as the game laid them) are driven by the solver's simulation. Both must
end the same way in the same fixed step: won or failed, and on what."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.environ.get("TINTRAIL_SOURCE", "."), "tools"))
from driver import Game, default_binary  # noqa: E402

SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
TOOL = os.path.join(os.path.dirname(os.path.abspath(default_binary())), "tintrail-levels")


def ball(color, x, y):
    return {"prefab": "prefabs/ball.json", "name": "Ball " + color, "position": [x, y],
            "set": {"LineDrawerRay": {"car_color": color}}}


def spot(color, x, y):
    return {"prefab": "prefabs/spot.json", "name": "Spot " + color, "position": [x, y],
            "set": {"ParkSpot": {"car_color": color},
                    "SpriteRenderer": {"sprite": "sprites/spots/spot_%s.png" % color.lower()}}}


def box(prefab, name, x, y, w, h, component=None, fields=None, rotation=0):
    o = {"prefab": prefab, "name": name, "position": [x, y], "rotation": rotation,
         "set": {"SpriteRenderer": {"size": [w, h]}}}
    if prefab in ("prefabs/wall.json", "prefabs/sweeper.json", "prefabs/gate.json"):
        o["set"]["BoxCollider2D"] = {"size": [w, h]}
    if component:
        o["set"][component] = dict(fields or {})
    return o


def gate(color, x, y, w, h, slide):
    o = box("prefabs/gate.json", "Gate " + color, x, y, w, h, "Gate", {"car_color": color, "slide": slide})
    o["set"]["SpriteRenderer"]["sprite"] = "sprites/pieces/gate_%s.png" % color.lower()
    return o


def switch(color, x, y):
    return {"prefab": "prefabs/switch.json", "name": "Switch " + color, "position": [x, y],
            "set": {"GateSwitch": {"car_color": color},
                    "SpriteRenderer": {"sprite": "sprites/pieces/switch_%s.png" % color.lower()}}}


def level(things):
    ground = {"prefab": "prefabs/ground.json", "position": [0, -0.5],
              "set": {"SpriteRenderer": {"size": [10, 14]}, "BoxCollider2D": {"size": [10, 14]}}}
    return {"name": "Level 01", "idea": "a piece", "children": [ground] + things}


def line(a, b, step=0.65):
    d = ((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5
    n = int(d / step)
    return [(a[0] + (b[0] - a[0]) * i * step / d, a[1] + (b[1] - a[1]) * i * step / d) for i in range(1, n + 1)]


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


class PiecesEndAsTheSolverSays(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="tintrail-pieces-")
        self.content = os.path.join(self.tmp, "content")
        shutil.copytree(os.path.join(SOURCE, "content"), self.content)
        os.remove(os.path.join(self.content, "level_plans.json"))

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def tool(self, *args):
        run = subprocess.run([TOOL, "--content", self.content] + list(args), capture_output=True, text=True,
                             timeout=300)
        self.assertIn(run.returncode, (0, 1), run.stderr)
        return json.loads(run.stdout)

    def play(self, paths):
        """Draws each ball's dots in turn; returns the dots as laid and how the drive ended."""
        data = os.path.join(self.tmp, "data")
        shutil.rmtree(data, ignore_errors=True)
        with Game(scene="LEVEL_PLAY", data_dir=data, extra=["--content", self.content]) as g:
            g.advance(0.6)
            spots = {g.field(s["path"], "ParkSpot", "car_color"): s for s in g.find(tag="park")}
            laid = []
            for path in g.field("/LineControlManager", "LineControlManager", "cars"):
                colour = g.field(path, "LineDrawerRay", "car")
                start = g.find(path=path)[0]["position"][:2]
                end = spots[colour]["position"][:2]
                g.drag([start] + [list(p) for p in paths[colour]] + [end], then=0)
                laid.append(g.field(path, "LineDrawerRay", "all_positions")[:-1])
            # The release ran the drive's first fixed step; one step a frame after it.
            for step in range(1, 600):
                if step > 1:
                    g.step(1)
                marks = [o for o in g.find(name="Contact")]
                if marks:
                    return laid, ("contact", step)
                if all(g.field(s["path"], "ParkSpot", "isParked") for s in spots.values()):
                    return laid, ("won", step)
            return laid, ("nothing", -1)

    def test_each_piece_ends_the_same_in_the_game_and_the_solver(self):
        for name, things, paths, expected in CASES:
            with self.subTest(name):
                file = os.path.join(self.content, "levels", "level_01.json")
                with open(file, "w") as f:
                    json.dump(level(things), f)
                if paths is None:
                    plan = self.tool("solve", file)
                    paths = {b["color"]: b["finger"] for b in plan["balls"]}
                laid, (outcome, step) = self.play(paths)
                dots = os.path.join(self.tmp, "dots.json")
                with open(dots, "w") as f:
                    json.dump({"balls": laid}, f)
                sim = self.tool("simulate", file, dots)
                self.assertEqual(outcome, "won" if sim["won"] else "contact" if sim["contact"] else "nothing")
                self.assertEqual(step, sim["frame"], sim)
                self.assertEqual(expected, "won" if sim["won"] else sim["piece"], sim)


if __name__ == "__main__":
    unittest.main()
