#!/usr/bin/env python3
"""A gate's switch is never taken for a coin: coins are round, every switch
is a square plate (its corners filled where a disc's are empty). The yellow
switch carries a star, as the coin does, so the outline is what tells them
apart."""
import os
import sys
import unittest

SOURCE = os.environ.get("TINTRAIL_SOURCE",
                        os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..")))
sys.path.insert(0, os.path.join(SOURCE, "tools", "assets"))
from png import read_png  # noqa: E402

SPRITES = os.path.join(SOURCE, "content", "sprites")
COLOURS = ["red", "yellow", "blue", "pink", "brown", "purple", "white"]


def corner_alpha(path):
    """The opacity near each corner, 15 % in along the diagonal (outside
    any disc that fits the sprite), the lowest of the four."""
    w, h, rgba = read_png(path)
    points = [(int(w * fx), int(h * fy)) for fx in (0.15, 0.85) for fy in (0.15, 0.85)]
    return min(rgba[(y * w + x) * 4 + 3] for x, y in points)


class SwitchLooksNothingLikeACoin(unittest.TestCase):
    def test_the_coin_is_round_and_every_switch_square(self):
        self.assertLess(corner_alpha(os.path.join(SPRITES, "coin.png")), 40, "the coin's corners are empty")
        for colour in COLOURS:
            with self.subTest(colour):
                self.assertGreater(corner_alpha(os.path.join(SPRITES, "pieces", "switch_%s.png" % colour)), 200)


if __name__ == "__main__":
    unittest.main()
