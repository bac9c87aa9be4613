"""Stars through the automation driver, played as a player would: one for
the win, one for winning without the hint, one for every coin of the level.
Level 2 (two balls straight up, a coin on each way) is won four ways on one
data folder: the win panel lights the run's own stars, the progress book
keeps the best of the level, and the level selection shows that best
under the level's button."""
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
from driver import Game  # noqa: E402
from play_helpers import balls_in_turn_order, content_with, spots_by_colour, start_at, straight, via, wait_for_panel  # noqa: E402

WIN_STARS = "/Canvas/CompletePanel/Frame"
LEVEL2_STARS = "/Canvas/Page1/Level2/Open/Stars"


def lit(g, row):
    """Which stars of a row are lit, from their colours."""
    stars = g.field(row, "StarRow", "stars")
    lit_colour = g.field(row, "StarRow", "lit")
    return [g.field(s, "Image", "color") == lit_colour for s in stars]


class Stars(unittest.TestCase):
    def setUp(self):
        self.data = tempfile.mkdtemp(prefix="tintrail-stars-")
        self.content = content_with({"hintPrice": 5})
        self.addCleanup(shutil.rmtree, self.data)
        self.addCleanup(shutil.rmtree, self.content)

    def win_level_2(self, hint, skip_coin):
        """Wins level 2; the blue ball goes round its coin when `skip_coin`."""
        g = start_at(2, self.data, extra=["--content", self.content], coins=50)
        try:
            g.advance(0.6)  # the first ball's turn
            if hint:
                g.press(component="LevelHint", operation="ShowHint")
                self.assertTrue(g.field("/LevelHint", "LevelHint", "unlocked"))
            spots = spots_by_colour(g)
            for _, pos, colour in balls_in_turn_order(g):
                if colour == "Blue" and skip_coin:  # the coin lies at (-2.5, 0), on the straight way
                    pts = via(pos, [(-1.0, -2.0), (-1.0, 2.0)], spots[colour])
                else:
                    pts = straight(pos, spots[colour])
                g.drag(pts, then=2)
            wait_for_panel(g, "CompletePanel")
            shown = lit(g, WIN_STARS)
            book = g.request("progress")["book"]
        finally:
            g.close()
        return shown, book["sections"]["packs"]["first"]["stars"]["2"]

    def test_each_star_is_earned_and_the_best_is_kept(self):
        # (hint, skip a coin) -> the run's stars (win, no hint, every coin), the level's best after it
        cases = [
            ((True, True), [True, False, False], 1),
            ((False, True), [True, True, False], 2),
            ((True, False), [True, False, True], 2),
            ((False, False), [True, True, True], 3),
            ((True, True), [True, False, False], 3),
        ]
        for (hint, skip), stars, best in cases:
            with self.subTest(hint=hint, skip_coin=skip):
                shown, kept = self.win_level_2(hint, skip)
                self.assertEqual(shown, stars)
                self.assertEqual(kept, best)

        # The level selection shows the best under the button, the others dim.
        g = Game(data_dir=self.data, scene="LEVEL_SELECTION")
        try:
            g.advance(0.2)
            self.assertEqual(lit(g, LEVEL2_STARS), [True, True, True])
            self.assertEqual(lit(g, "/Canvas/Page1/Level1/Open/Stars"), [False, False, False])
        finally:
            g.close()


if __name__ == "__main__":
    unittest.main()
