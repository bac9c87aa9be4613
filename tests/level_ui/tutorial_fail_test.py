"""A new player's failed run: the tutorial's hints leave the board with the
fail panel (their "Well done!" stood behind "Level Failed"), the tutorial is
not marked done, and the level played again in place shows the first hint
again, as a reloaded scene does."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from play_helpers import UI, solve_level, start_at, wait_for_panel  # noqa: E402


def hints(g):
    return {o["name"] for o in g.find(name="Tutorial") + g.find(name="Tutorial2")}


class TutorialAfterAFail(unittest.TestCase):
    def test_the_hints_go_with_a_fail_and_come_back_with_the_level(self):
        with tempfile.TemporaryDirectory(prefix="tintrail-tutorial-") as data, start_at(2, data) as g:
            g.step(2)
            self.assertEqual(hints(g), {"Tutorial"})
            solve_level(g, via={"Blue": (0, -0.5), "Yellow": (0, -0.5)})  # both balls meet there
            wait_for_panel(g, "FailPanel")
            self.assertEqual(hints(g), set(), "no hint behind the fail panel")
            self.assertNotEqual(g.request("prefs")["prefs"].get("tutorial"), 1, "a fail teaches nothing")
            g.press(component=UI, operation="SkipLevel")  # "Play again", in place
            g.advance(0.6)
            self.assertEqual(hints(g), {"Tutorial"})


if __name__ == "__main__":
    unittest.main()
