"""A wall stops a stroke, and the player sees where: a mark flashes at the
wall's near side, and the stroke is not the ball's path. A stroke that keeps clear of the wall shows
no mark."""
import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.join(os.environ.get("TINTRAIL_SOURCE", "."), "tools"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver import Game  # noqa: E402
from piece_play import Bench  # noqa: E402
from pieces_e2e_test import ball, box, level, line, spot  # noqa: E402

BALL, SPOT = (-2, -5), (-2, 4)
WALL_Y, WALL_H = 0, 0.6


class AWallStopsAStroke(unittest.TestCase):
    def setUp(self):
        self.bench = Bench()
        self.addCleanup(self.bench.close)
        self.bench.put(level([ball("Red", *BALL), spot("Red", *SPOT),
                              box("prefabs/wall.json", "Wall", -1, WALL_Y, 6, WALL_H)]))
        data = os.path.join(self.bench.tmp, "data")
        self.addCleanup(shutil.rmtree, data, True)
        self.g = Game(scene="LEVEL_PLAY", data_dir=data, extra=["--content", self.bench.content])
        self.addCleanup(self.g.close)
        self.g.advance(0.6)
        self.red = self.g.find(name="Ball Red")[0]["path"]

    def test_a_mark_shows_where_the_wall_stopped_the_stroke(self):
        g = self.g
        g.drag([BALL] + line(BALL, SPOT) + [SPOT], then=1)
        marks = g.find(tag="stop")
        self.assertEqual(len(marks), 1, "one mark where the stroke stopped")
        x, y = marks[0]["position"][:2]
        self.assertLess(y, WALL_Y - WALL_H / 2, "on the wall's near side")
        self.assertGreater(y, WALL_Y - 2, "at the wall, not back at the ball")
        self.assertEqual(g.field(self.red, "LineDrawerRay", "all_positions"), [], "a stopped stroke is no path")
        # Stopped again: the new mark takes the old one's place.
        g.drag([BALL] + line(BALL, SPOT) + [SPOT], then=1)
        self.assertEqual(len(g.find(tag="stop")), 1)

    def test_a_stroke_round_the_wall_shows_no_mark(self):
        g = self.g
        below, above = (3.6, WALL_Y - 1.2), (3.6, WALL_Y + 1.2)  # past the wall's end at x = 2
        g.drag([BALL] + line(BALL, below) + line(below, above) + line(above, SPOT) + [SPOT], then=1)
        self.assertEqual(g.find(tag="stop"), [])
        self.assertNotEqual(g.field(self.red, "LineDrawerRay", "all_positions"), [], "the way round is the path")


if __name__ == "__main__":
    unittest.main()
