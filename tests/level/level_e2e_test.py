"""End to end through the automation driver: a fresh save, the level scene,
the first level won by dragging its path with touches, as a player does."""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.environ.get("TINTRAIL_SOURCE", "."), "tools"))
from driver import Game  # noqa: E402


def straight(a, b, step=0.65):
    """Points every `step` from a towards b, ending on b."""
    d = math.dist(a, b)
    n = int(d / step)
    pts = [(a[0] + (b[0] - a[0]) * i * step / d, a[1] + (b[1] - a[1]) * i * step / d) for i in range(1, n + 1)]
    return [a] + pts + [b]


class LevelOne(unittest.TestCase):
    def test_win_the_first_level_by_drawing_its_path(self):
        with Game(scene="LEVEL_PLAY") as g:
            g.step(40)  # the sequencer waits 0.5 s before the first turn
            ball = g.find(tag="car")[0]
            spot = g.find(tag="park")[0]
            self.assertEqual(g.field(ball["path"], "LineDrawerRay", "car"), "Red")
            self.assertTrue(g.request("field", path=ball["path"], component="LineDrawerRay")["enabled"])
            g.drag(straight(ball["position"][:2], spot["position"][:2]))
            self.assertTrue(g.field(ball["path"], "LineDrawerRay", "moving"))
            g.advance(2.0)
            self.assertTrue(g.field(spot["path"], "ParkSpot", "isParked"))
            self.assertEqual(g.find(path=ball["path"])[0]["position"][:2], spot["position"][:2])
            record = g.request("save")["record"]
            self.assertEqual(record["coins"], 1)  # the coin on the way
            log = g.request("log")["lines"]
            self.assertEqual(log.count("ASDASD"), 2)
            g.request("screenshot", path=os.path.join(g.data_dir, "won.png"))
            self.assertGreater(os.path.getsize(os.path.join(g.data_dir, "won.png")), 1000)

    def test_bad_lines_are_answered_and_the_run_goes_on(self):
        with Game(scene="LEVEL_PLAY") as g:
            for line in ["nonsense", "[1,2]", '{"op":"warp"}', '{"op":"step","frames":"x"}',
                         '{"op":"drag","points":[[0]]}', '{"op":"field","path":"/Nope","component":"X"}']:
                answer = g.send_line(line)
                self.assertFalse(answer["ok"], line)
                self.assertTrue(answer["error"])
            self.assertTrue(g.state()["ok"])


if __name__ == "__main__":
    unittest.main()
