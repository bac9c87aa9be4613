"""Playing a level file of the pieces through the automation driver, in a
copy of the content folder, and asking the level tool about the same file."""
import json
import os
import shutil
import subprocess
import tempfile

from driver import Game, default_binary

SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
TOOL = os.path.join(os.path.dirname(os.path.abspath(default_binary())), "tintrail-levels")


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

    def plan(self):
        """The solver's finger points for each colour."""
        return {b["color"]: b["finger"] for b in self.tool("solve", self.file)["balls"]}

    def play(self, paths):
        """Draws each ball's dots in turn; returns the dots as laid and how
        the drive ended: ("won" or "contact", fixed step) or ("nothing", -1)."""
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
            for step in range(1, 1200):
                if step > 1:
                    g.step(1)
                if g.find(name="Contact"):
                    # The fail panel's line under its title, once it is up.
                    g.advance(1.5)
                    self.cause = next((t["text"] for t in g.request("ui")["texts"]
                                       if t["path"].endswith("/Subtitle")), None)
                    return laid, ("contact", step)
                if all(g.field(s["path"], "ParkSpot", "isParked") for s in spots.values()):
                    return laid, ("won", step)
            return laid, ("nothing", -1)
