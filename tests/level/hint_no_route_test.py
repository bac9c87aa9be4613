""""No route wins from here" comes up by itself once a run: after "Keep
playing", a later turn with no route either leaves the board alone (it came
up again at every turn, and over a stroke being drawn); a tap on the hint
button still brings it up."""
import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.environ.get("TINTRAIL_SOURCE", "."), "tools"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver import Game  # noqa: E402
from piece_play import Bench  # noqa: E402
from pieces_e2e_test import ball, box, level, line, spot  # noqa: E402

HINT = "/LevelHint"

# A barrier with one gap. Red parks in the gap; once its path is drawn so,
# neither Blue nor Yellow, both below, can reach their spots above.
GAP = (0, 0)
LEVEL = level([ball("Red", 0, 1.3), spot("Red", *GAP), ball("Blue", -2, -5), spot("Blue", -2, 5),
               ball("Yellow", 2, -5), spot("Yellow", 2, 5),
               box("prefabs/wall.json", "Wall Left", -2.9, 0, 4.2, 1), box("prefabs/wall.json", "Wall Right", 2.9, 0, 4.2, 1)])


def no_route_up(g):
    p = next(p for p in g.request("ui")["panels"] if p["path"].endswith("/NoRoutePanel"))
    return p["active"] and p["alpha"] > 0


def wait(g, check, patience=20.0):
    """Steps until check() holds (the planner works on a thread of its own)."""
    start = time.monotonic()
    while not check():
        if time.monotonic() - start > patience:
            return False
        g.step(1)
        time.sleep(0.002)
    return True


class NoRouteOnceARun(unittest.TestCase):
    def test_keep_playing_is_not_asked_again_until_the_hint_is_tapped(self):
        bench = Bench()
        self.addCleanup(bench.close)
        bench.put(LEVEL)
        data = os.path.join(bench.tmp, "data")
        self.addCleanup(shutil.rmtree, data, True)
        # Straight into the level scene: no ads, so the hint is free.
        with Game(scene="LEVEL_PLAY", data_dir=data, extra=["--content", bench.content]) as g:
            def hint_worked_out():
                return g.field(HINT, "LevelHint", "route") or g.field(HINT, "LevelHint", "no_route")

            def keep_playing():
                g.advance(0.6)
                g.request("press", component="LevelHint", operation="CloseNoRoute")
                g.advance(0.6)

            g.advance(0.6)
            g.request("press", component="LevelHint", operation="ShowHint")
            self.assertTrue(wait(g, hint_worked_out))
            if no_route_up(g):
                keep_playing()
            g.drag([(0, 1.3), GAP], then=2)  # Red parks in the gap
            self.assertTrue(wait(g, lambda: g.field(HINT, "LevelHint", "no_route")), "Blue cannot pass")
            g.advance(0.6)
            if no_route_up(g):
                keep_playing()
            blue = [(-2, -5), (-1, -3), (0, -1.5), (0, 1.5), (-1, 3.5), (-2, 5)]
            g.drag([p for a, b in zip(blue, blue[1:]) for p in [a] + line(a, b)] + [blue[-1]], then=2)
            self.assertEqual(g.field("/LineControlManager", "LineControlManager", "current_car"), 2)
            # Yellow's turn is worked out (no route again), and the board is left alone.
            self.assertTrue(wait(g, lambda: g.field(HINT, "LevelHint", "no_route")))
            g.advance(1.0)
            self.assertFalse(no_route_up(g), "asked again after Keep playing")
            g.request("press", component="LevelHint", operation="ShowHint")
            g.advance(0.6)
            self.assertTrue(no_route_up(g), "a tap asks again")


if __name__ == "__main__":
    unittest.main()
