"""A full-screen ad owns the player's input from the frame it is asked for
until it closes or fails to show, through the automation driver as a
player plays: a finger that lands on another offer the frame after a video
was asked for, a Next tapped under the double-coins video, the back key
while the video comes up. Run with the SDK answering at once and with an
SDK that takes a while to present."""
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tests", "level_ui"))
sys.path.insert(0, os.path.join(SOURCE, "tools"))
from driver import Game  # noqa: E402
from play_helpers import UI, open_level, panel, save, solve_level, wait_for_panel  # noqa: E402

PRESENT_LATENCIES = (0, 20)  # frames the SDK takes to put the ad on screen


def centre_of(g, suffix):
    for b in g.request("ui")["buttons"]:
        if b["path"].endswith(suffix):
            x, y, w, h = b["rect"]
            return [x + w / 2, y + h / 2]
    raise AssertionError("no button " + suffix)


class AdOwnsInput(unittest.TestCase):
    def launch(self, latency):
        tmp = tempfile.TemporaryDirectory(prefix="tintrail-adinput-")
        self.addCleanup(tmp.cleanup)
        g = Game(data_dir=tmp.name, seed=5)
        self.addCleanup(lambda: self.assertEqual(g.close(), 0))
        g.request("ads_set", presentLatencyFrames=latency)
        g.advance(5.1)
        g.advance(1.0)
        self.assertEqual(g.state()["scene"], "MAINMENU")
        return g

    def tap_screen(self, g, at, hold_frames=1):
        g.request("touch", phase="down", at=at, space="screen")
        if hold_frames > 1:
            g.step(hold_frames - 1)
        g.request("touch", phase="up", at=at, space="screen")

    def test_a_second_offer_touched_under_the_video_pays_nothing(self):
        for latency in PRESENT_LATENCIES:
            with self.subTest(present_latency=latency):
                g = self.launch(latency)
                g.press(component="UiMenu", operation="GoToShop")
                g.advance(1.5)
                before = save(g)["coins"]
                at250 = centre_of(g, "/Offer250/Watch")
                g.press(component="ShopManager", operation="ShowRewardedVideo", arg=100)
                g.back()  # the next frame: the ad's (a showing video would close)
                # Then a finger lands on +250 and lifts under the video.
                self.tap_screen(g, at250, hold_frames=latency + 5)
                g.step(latency + 2)
                ads = g.request("ads")
                self.assertEqual(ads["showing"]["format"], "rewarded")
                self.assertEqual(ads["controller"]["rewardcoins"], 100)
                self.assertFalse(panel(g, "ExitPanel")["active"], "the back key went to the ad")
                g.request("ads_finish", watched=True)
                g.step(2)
                self.assertEqual(save(g)["coins"], before + 100)
                # The video gone, the shop answers a finger again.
                g.advance(1.0)
                g.press(component="ShopManager", operation="ShowRewardedVideo", arg=250)
                self.assertEqual(g.request("ads")["controller"]["rewardcoins"], 250)

    def test_next_tapped_under_the_double_coins_video_does_not_restart_the_level(self):
        for latency in PRESENT_LATENCIES:
            with self.subTest(present_latency=latency):
                g = self.launch(latency)
                open_level(g)
                solve_level(g)
                wait_for_panel(g, "CompletePanel")
                g.step(latency + 2)
                g.request("ads_finish", watched=False)  # the interstitial
                g.step(2)
                record = save(g)
                level_coins = g.field("/ScoreManager", "ScoreManager", "coins")
                at_next = centre_of(g, "/next_btn")
                g.press(component=UI, operation="ShowRewardedVideo", arg=0)
                self.tap_screen(g, at_next)  # the very next frame
                g.step(latency + 2)
                self.assertEqual(g.request("ads")["showing"]["format"], "rewarded")
                self.assertEqual(save(g), record, "nothing moved on under the video")
                self.assertTrue(panel(g, "CompletePanel")["active"])
                g.request("ads_finish", watched=True)
                g.step(2)
                self.assertEqual(save(g)["coins"], record["coins"] + level_coins)
                # The back key the frame after asking for the video.
                g.advance(1.0)
                g.press(component=UI, operation="NextLevel")
                g.advance(1.0)
                solve_level(g)
                wait_for_panel(g, "CompletePanel")
                g.step(latency + 2)
                g.request("ads_finish", watched=False)
                g.step(2)
                g.press(component=UI, operation="ShowRewardedVideo", arg=0)
                g.back()
                g.advance(0.6)
                self.assertFalse(panel(g, "ExitPanel")["active"], "the back key went to the ad")


if __name__ == "__main__":
    unittest.main()
