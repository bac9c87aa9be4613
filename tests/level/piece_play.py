"""Playing a level file of the pieces through the automation driver, in a
copy of the content folder, and asking the level tool about the same file;
and the objects such a level is made of."""
import json
import os
import shutil
import subprocess
import tempfile

from driver import Game, default_binary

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


def coin(name, x, y):
    return {"prefab": "prefabs/coin.json", "name": name, "position": [x, y]}


def level(things):
    ground = {"prefab": "prefabs/ground.json", "position": [0, -0.5],
              "set": {"SpriteRenderer": {"size": [10, 14]}, "BoxCollider2D": {"size": [10, 14]}}}
    return {"name": "Level 01", "idea": "a piece", "children": [ground] + things}


def line(a, b, step=0.65):
    d = ((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5
    n = int(d / step)
    return [(a[0] + (b[0] - a[0]) * i * step / d, a[1] + (b[1] - a[1]) * i * step / d) for i in range(1, n + 1)]


class Bench:
    """A scratch content folder whose level 1 is the level under test."""

    def __init__(self):
        self.tmp = tempfile.mkdtemp(prefix="tintrail-pieces-")
        self.content = os.path.join(self.tmp, "content")
        shutil.copytree(os.path.join(SOURCE, "content"), self.content)
        os.remove(os.path.join(self.content, "level_plans.json"))
        self.file = os.path.join(self.content, "levels", "level_01.json")

    def close(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def put(self, level):
        with open(self.file, "w") as f:
            json.dump(level, f) if isinstance(level, dict) else f.write(level)

    def tool(self, *args):
        run = subprocess.run([TOOL, "--content", self.content, "--time-limit", "600"] + list(args),
                             capture_output=True, text=True, timeout=600)
        if run.returncode not in (0, 1):
            raise AssertionError(run.stderr)
        return json.loads(run.stdout)

    def plan(self, *options):
        """The solver's finger points for each colour (the tool's options,
        such as "--coin-bonus", before the command)."""
        return {b["color"]: b["finger"] for b in self.tool(*options, "solve", self.file)["balls"]}

    def play(self, paths, after_win=0):
        """Draws each ball's dots in turn; returns the dots as laid and how
        the drive ended: ("won" or "contact", fixed step) or ("nothing", -1).
        Keeps the step each coin was picked up in (`coin_steps`, by name),
        watched on for `after_win` steps past a win, and then the win
        panel's stars (`stars`: win, no hint, every coin)."""
        data = os.path.join(self.tmp, "data")
        shutil.rmtree(data, ignore_errors=True)
        self.coin_steps, self.stars = {}, None
        with Game(scene="LEVEL_PLAY", data_dir=data, extra=["--content", self.content]) as g:
            g.advance(0.6)
            spots = {g.field(s["path"], "ParkSpot", "car_color"): s for s in g.find(tag="park")}
            coins = {c["path"]: c["name"] for c in g.find(tag="coin")}
            laid = []
            for path in g.field("/LineControlManager", "LineControlManager", "cars"):
                colour = g.field(path, "LineDrawerRay", "car")
                start = g.find(path=path)[0]["position"][:2]
                end = spots[colour]["position"][:2]
                g.drag([start] + [list(p) for p in paths[colour]] + [end], then=0)
                laid.append(g.field(path, "LineDrawerRay", "all_positions")[:-1])

            def look(step):
                left = {c["path"] for c in g.find(tag="coin")}
                for path, name in coins.items():
                    if path not in left:
                        self.coin_steps.setdefault(name, step)

            # The release ran the drive's first fixed step; one step a frame after it.
            for step in range(1, 1200):
                if step > 1:
                    g.step(1)
                look(step)
                if g.find(name="Contact"):
                    # The fail panel's line under its title, once it is up.
                    g.advance(1.5)
                    self.cause = next((t["text"] for t in g.request("ui")["texts"]
                                       if t["path"].endswith("/Subtitle")), None)
                    return laid, ("contact", step)
                if all(g.field(s["path"], "ParkSpot", "isParked") for s in spots.values()):
                    for later in range(step + 1, step + 1 + after_win):
                        g.step(1)
                        look(later)
                    if after_win:
                        self.stars = self.win_panel_stars(g)
                    return laid, ("won", step)
            return laid, ("nothing", -1)

    @staticmethod
    def win_panel_stars(g):
        """Which of the win panel's stars are lit, once it is up."""
        for _ in range(40):
            p = next(x for x in g.request("ui")["panels"] if x["path"] == "/Canvas/CompletePanel")
            if p["active"] and p["alpha"] >= 1.0:
                break
            g.advance(0.25)
        row = "/Canvas/CompletePanel/Frame"
        lit = g.field(row, "StarRow", "lit")
        return [g.field(s, "Image", "color") == lit for s in g.field(row, "StarRow", "stars")]
