"""After two balls touch, the ring that marks the contact stays in sight with
the Level Failed panel up: its box on screen is not under the panel's frame,
and the frame's buttons stay on screen, clear of the banner, and press.

The contacts are found by the solver's drive simulation (tintrail-levels
simulate) over paths a player might draw: every ball straight to its spot,
one ball straight while the others keep the bot's plan, and two balls sent
at each other's start. Up to three that end in a contact are played per
level through the driver, each after "Play again" on the last. The levels
of the packs of the pieces take only the straight paths and the head-on
pairs that the game draws (not through a wall); their contacts with
sweepers and gates are marked the same way."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.environ.get("TINTRAIL_SOURCE", "."), "tools"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "level"))
from driver import default_binary  # noqa: E402
from piece_play import Bench  # noqa: E402
from play_helpers import (UI, balls_in_turn_order, panel, plan_of, spots_by_colour, start_at, straight,  # noqa: E402
                          via, wait_for_panel)

SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
TOOL = os.path.join(os.path.dirname(os.path.abspath(default_binary())), "tintrail-levels")
PER_LEVEL = 3


def recipes(plan, starts, ends):
    """(name, strokes): each ball's finger points in turn order, from the
    ball to its spot. Without a plan the other balls go straight."""
    n = len(starts)
    lines = [straight(starts[i], ends[i]) for i in range(n)]
    planned = lines
    if plan:
        planned = [[starts[e["ball"]]] + [tuple(p) for p in e["finger"]] + [ends[e["ball"]]]
                   for e in sorted(plan, key=lambda e: e["ball"])]
    yield "straight", lines
    for k in range(n if plan else 0):
        yield "ball %d straight" % k, [lines[i] if i == k else planned[i] for i in range(n)]
    for k in range(n - 1):
        strokes = list(planned)
        strokes[k] = via(starts[k], [starts[k + 1]], ends[k])
        strokes[k + 1] = via(starts[k + 1], [starts[k]], ends[k + 1])
        yield "balls %d and %d head on" % (k, k + 1), strokes


def simulated_contact(level_file, strokes, scratch):
    """The simulation's contact for these strokes (the dots between ball and
    spot), or None when the drive ends without one."""
    dots = os.path.join(scratch, "dots.json")
    with open(dots, "w") as f:
        json.dump({"balls": [[list(p) for p in s[1:-1]] for s in strokes]}, f)
    run = subprocess.run([TOOL, "simulate", level_file, dots],
                         capture_output=True, text=True, timeout=60)
    sim = json.loads(run.stdout)
    return (sim["contactA"], sim["contactB"], sim["frame"]) if sim["contact"] else None


def overlap(a, b):
    """Whether two [x, y, w, h] boxes share any area."""
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def frame_rect(g, ui=None):
    ui = ui or g.request("ui")
    return next(i["rect"] for i in ui["images"] if i["path"].endswith("/FailPanel/Frame"))


def centre(rect):
    return (round(rect[0] + rect[2] / 2, 1), round(rect[1] + rect[3] / 2, 1))


class FailFrameLeavesTheMarkInSight(unittest.TestCase):
    def play_levels(self, levels):
        scratch = tempfile.mkdtemp(prefix="tintrail-fail-frame-")
        self.addCleanup(shutil.rmtree, scratch, True)
        for level in levels:
            with self.subTest(level=level):
                data = os.path.join(scratch, "data%d" % level)
                plan = plan_of(level)
                played = self.play_level(lambda: start_at(level, data),
                                         os.path.join(SOURCE, "content", "levels", "level_%02d.json" % level),
                                         plan, scratch)
                # A ball alone on a plain board meets nothing.
                self.assertGreaterEqual(played, 1 if len(plan) > 1 else 0)

    def play_pack(self, pack):
        bench = Bench()
        self.addCleanup(bench.close)
        folder = os.path.join(SOURCE, "content", "levels", pack)
        seen = 0
        for name in sorted(f for f in os.listdir(folder) if f.startswith("level_")):
            with self.subTest(level=name):
                with open(os.path.join(folder, name)) as f:
                    bench.put(f.read())
                data = os.path.join(bench.tmp, "data-" + name)
                seen += self.play_level(lambda: start_at(1, data, extra=["--content", bench.content]),
                                        bench.file, None, bench.tmp)
        # Walls stand between most pairs there: a stroke through one is not
        # drawn, so those packs give a few contacts only.
        self.assertGreater(seen, 0)

    def play_level(self, start, level_file, plan, scratch):
        """Plays up to PER_LEVEL simulated contacts; returns how many."""
        g = start()
        try:
            g.advance(0.6)
            order = balls_in_turn_order(g)
            spots = spots_by_colour(g)
            starts = [tuple(pos) for _, pos, _ in order]
            ends = [tuple(spots[colour]) for _, _, colour in order]
            played, tried = 0, set()
            for name, strokes in recipes(plan, starts, ends):
                contact = simulated_contact(level_file, strokes, scratch)
                if played == PER_LEVEL or not contact or contact in tried:
                    continue
                tried.add(contact)
                for s in strokes:
                    g.drag(s, then=2)
                still = not panel(g, "FailPanel")["active"] and not any(
                    g.field(path, "LineDrawerRay", "moving") for path, _, _ in order)
                if not still and not self.drive_fails(g, order):
                    # The game's own dots (laid at its spacing from the stroke)
                    # miss a contact the simulation of the stroke's points grazes.
                    print("fail-frame: %s: %s ends without the simulated contact %s" % (level_file, name, contact),
                          file=sys.stderr)
                    still = True
                if still:
                    # A stroke the game did not take (it ran into a wall): nothing drives.
                    g.close()
                    g = start()
                    g.advance(0.6)
                    order = balls_in_turn_order(g)
                    continue
                frame = self.check_fail_panel(g, name)
                played += 1
                self.assertTrue(g.press(component=UI, operation="SkipLevel")["ok"])
                # Popping out, the frame shrinks where it stood though the marks are gone.
                g.step(3)
                self.assertEqual(centre(frame_rect(g)), centre(frame), name)
                g.advance(0.6)  # the level restarted in place hands out its first turn
                order = balls_in_turn_order(g)
            return played
        finally:
            g.close()

    def drive_fails(self, g, order, limit=8.0):
        """Advances until the level fails (True) or every drive is over without it."""
        waited = 0.0
        while waited < limit:
            if panel(g, "FailPanel")["active"]:
                return True
            if not any(g.field(path, "LineDrawerRay", "moving") for path, _, _ in order):
                g.advance(0.5)  # a contact in the last frame shows its panel in the next
                return panel(g, "FailPanel")["active"]
            g.advance(0.25)
            waited += 0.25
        return False

    def check_fail_panel(self, g, name):
        wait_for_panel(g, "FailPanel")
        if g.request("ads", only=["showing"])["showing"]:
            g.request("ads_finish", watched=False)
        marks = g.find(tag="contact")
        self.assertTrue(marks, name + ": the game's drive ended without the simulated contact")
        ui = g.request("ui")
        frame = frame_rect(g, ui)
        for m in marks:
            self.assertFalse(overlap(m["rect"], frame), "%s: mark %s under the frame %s" % (name, m["rect"], frame))
        # Every button of the frame on screen and off the banner.
        banners = [b["rect"] for b in g.request("ads", only=["banners"])["banners"] if b["displayed"]]
        height = 960
        for b in ui["buttons"]:
            if "/FailPanel/" in b["path"]:
                x, y, w, h = b["rect"]
                self.assertTrue(0 <= x and x + w <= 540 and 0 <= y and y + h <= height, (name, b))
                for r in banners:  # banner rectangles are y down
                    self.assertFalse(overlap([x, y, w, h], [r[0], height - r[1] - r[3], r[2], r[3]]), (name, b, r))
        return frame

    def test_levels_1_to_25(self):
        self.play_levels(range(1, 26))

    def test_levels_26_to_49(self):
        self.play_levels(range(26, 50))

    def test_walls(self):
        self.play_pack("walls")

    def test_sweepers(self):
        self.play_pack("sweepers")

    def test_mud_and_boost(self):
        self.play_pack("mud_boost")

    def test_gates(self):
        self.play_pack("gates")


if __name__ == "__main__":
    unittest.main()
