"""The interstitial pacing of content/settings.json, played through the
automation driver: with the shipped setting an interstitial follows every
ended level (won or failed); a paced setting skips the early levels and
shows one every few ended levels."""
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tests", "level_ui"))
sys.path.insert(0, os.path.join(SOURCE, "tools"))
from driver import Game  # noqa: E402
from play_helpers import UI, content_with, open_level, solve_level, wait_for_panel  # noqa: E402


class Pacing(unittest.TestCase):
    def play(self, interstitials, outcomes):
        """Plays levels from 1 with the given outcomes ("win" or "fail");
        returns for each ended level whether an interstitial came up."""
        tmp = tempfile.TemporaryDirectory(prefix="tintrail-pacing-")
        self.addCleanup(tmp.cleanup)
        extra = ()
        if interstitials is not None:
            content = content_with({"interstitials": interstitials})
            self.addCleanup(shutil.rmtree, content)
            extra = ("--content", content)
        g = Game(data_dir=os.path.join(tmp.name, "data"), seed=2, extra=extra)
        self.addCleanup(lambda: self.assertEqual(g.close(), 0))
        g.advance(5.1)
        open_level(g)
        seen = []
        for outcome in outcomes:
            if outcome == "win":
                solve_level(g)
                wait_for_panel(g, "CompletePanel")
            else:
                fail_level(g)
                wait_for_panel(g, "FailPanel")
            g.step(2)
            showing = g.request("ads")["showing"]
            seen.append(bool(showing and showing["format"] == "interstitial"))
            if showing:
                g.request("ads_finish", watched=False)
                g.step(2)
            if outcome == "win":
                g.press(component=UI, operation="NextLevel")
            else:
                g.press(component=UI, operation="Retry")
            g.advance(1.5)
        return seen

    def test_the_shipped_setting_shows_one_after_every_ended_level(self):
        outcomes = ["win", "fail", "win", "win"]  # levels 1, 2 (failed), 2, 3
        self.assertEqual(self.play(None, outcomes), [True, True, True, True])

    def test_a_paced_setting_skips_early_levels_and_counts_ended_ones(self):
        # None after level 1; then one per two ended levels from level 2 on.
        paced = {"everyEndedLevels": 2, "minSecondsApart": 0, "fromLevel": 2}
        outcomes = ["win", "fail", "win", "win", "win"]  # levels 1, 2 (failed), 2, 3, 4
        self.assertEqual(self.play(paced, outcomes), [False, False, True, False, True])

    def test_seconds_apart_hold_back_the_next_one(self):
        paced = {"minSecondsApart": 3600}
        self.assertEqual(self.play(paced, ["win", "win", "win"]), [True, False, False])


def fail_level(g):
    """Level 2's two balls aimed at one point meet there."""
    solve_level(g, via={"Blue": (0, -0.5), "Yellow": (0, -0.5)})


if __name__ == "__main__":
    unittest.main()
