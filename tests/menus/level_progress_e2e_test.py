"""Progress a player can see in the level selection, read through the
automation driver's `ui`: a check on every won level, a ring around the level
to play next, and the number on every button, locked ones included."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from driver import Game  # noqa: E402


def page_of(n):
    return 1 if n <= 20 else 2 if n <= 40 else 3


def button(n):
    return "/Canvas/Page%d/Level%d" % (page_of(n), n)


class LevelProgress(unittest.TestCase):
    def enter(self, record):
        """The level selection, entered from the main menu with this progress."""
        g = Game(scene="MAINMENU")
        self.addCleanup(g.close)
        g.request("save_set", record=record)
        g.advance(1.0)
        g.press(component="UiMenu", operation="Play")
        g.press(component="PackList", operation="Open", arg=0)  # the first pack
        g.advance(7.2)  # the loading cover
        ui = g.request("ui")
        return ({i["path"] for i in ui["images"] if i["alpha"] > 0},
                {t["path"]: t["text"] for t in ui["texts"] if t["alpha"] > 0})

    def test_won_levels_are_checked_the_next_is_ringed_and_locked_ones_keep_their_numbers(self):
        images, texts = self.enter({"current_level": 6, "temp_level": 6})
        for n in range(1, 21):
            b = button(n)
            self.assertEqual(b + "/Open/Done" in images, n < 6, n)
            self.assertEqual(b + "/Open/Next" in images, n == 6, n)
            look = "/Open" if n <= 6 else "/Locked"
            self.assertEqual(texts.get(b + look + "/Number"), str(n), n)
            self.assertEqual(b + "/Locked/Lock" in images, n > 6, n)

    def test_after_the_last_level_every_level_is_checked_and_none_is_next(self):
        images, texts = self.enter({"current_level": 50, "temp_level": 49})
        for n in range(41, 50):  # the page on show
            self.assertIn(button(n) + "/Open/Done", images)
            self.assertNotIn(button(n) + "/Open/Next", images)
            self.assertEqual(texts.get(button(n) + "/Open/Number"), str(n))


if __name__ == "__main__":
    unittest.main()
