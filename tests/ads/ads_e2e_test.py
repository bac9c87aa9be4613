"""The ads end to end through the automation driver: the controller template
placed in the level scene (until the splash scene holds it), the stand-in
SDK initialising and loading, an interstitial after a won level, and the
double-coins video paying only when watched to the end. Also a run without
fill, which plays on as if there were no ads."""
import json
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tests", "level_ui"))
from driver import Game  # noqa: E402
from play_helpers import UI, panel, save, solve_level, wait_for_panel  # noqa: E402


def content_with_controller(into):
    """A copy of the content whose level scene starts with the ad controller."""
    dst = os.path.join(into, "content")
    shutil.copytree(os.path.join(SOURCE, "content"), dst)
    scene_file = os.path.join(dst, "scenes", "level_play.json")
    with open(scene_file) as f:
        scene = json.load(f)
    scene["objects"].insert(0, {"prefab": "prefabs/ad_controller.json"})
    with open(scene_file, "w") as f:
        json.dump(scene, f)
    with open(os.path.join(dst, "settings.json")) as f:
        settings = json.load(f)
    return dst, settings


class AdsEndToEnd(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="tintrail-ads-")
        cls.content, cls.settings = content_with_controller(cls.tmp.name)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def start(self, **ads_set):
        self.g = Game(scene="LEVEL_PLAY", seed=3, extra=["--content", self.content])
        if ads_set:
            self.g.request("ads_set", **ads_set)
        self.g.step(2)

    def tearDown(self):
        self.assertEqual(self.g.close(), 0)

    def ads(self):
        return self.g.request("ads")

    def ad(self, ad_id):
        return next((a for a in self.ads()["ads"] if a["id"] == ad_id), None)

    def win_level_one(self):
        solve_level(self.g)
        wait_for_panel(self.g, "CompletePanel")

    def test_initialises_loads_and_pays_a_watched_video(self):
        self.start()
        g = self.g
        st = self.ads()
        self.assertEqual(st["initCalls"], 1)
        self.assertEqual(st["configuration"]["testDevices"], ["SIMULATOR", self.settings["developerTestDeviceId"]])
        self.assertEqual(st["configuration"]["childDirected"], "unspecified")
        g.advance(1.5)  # init after 30 frames, loads 45 frames later
        st = self.ads()
        self.assertTrue(st["initialised"])
        ctl = st["controller"]
        self.assertEqual(self.ad(ctl["interstitialId"])["status"], "loaded")
        self.assertEqual(self.ad(ctl["rewardedId"])["status"], "loaded")
        # The level scene asked for the strip banner: full width at the bottom.
        [banner] = st["banners"]
        self.assertEqual((banner["shape"], banner["position"], banner["displayed"]), ("strip", "bottom", True))
        x, y, w, h = banner["rect"]
        self.assertEqual((x, w, y + h), (0, 540, 960))
        for r in st["requests"]:
            self.assertEqual(r["testDevices"], ["SIMULATOR", self.settings["requestTestDeviceId"]])
            self.assertEqual(r["keywords"], [self.settings["sampleKeyword"]])
            self.assertEqual(r["childDirected"], "false")
            self.assertEqual(r["extras"], {"color_bg": "9B30FF"})

        # A won level shows the interstitial; closing it loads the next one.
        self.win_level_one()
        st = self.ads()
        self.assertEqual(st["showing"]["format"], "interstitial")
        first = st["controller"]["interstitialId"]
        st = g.request("ads_finish", watched=False)
        self.assertIsNone(st["showing"])
        self.assertNotEqual(st["controller"]["interstitialId"], first)

        # Double coins: the video watched to the end credits the level's
        # coins a second time and hides the button.
        coins_before = save(g)["coins"]
        level_coins = g.field("/ScoreManager", "ScoreManager", "coins")
        self.assertGreater(level_coins, 0)
        g.press(component=UI, operation="ShowRewardedVideo", arg=0)
        g.step(1)  # the SDK takes the show up in the next frame
        st = self.ads()
        self.assertEqual(st["showing"]["format"], "rewarded")
        self.assertEqual(st["controller"]["CheckReward"], 0)
        g.advance(1.0)
        self.assertEqual(save(g)["coins"], coins_before)  # nothing before the end
        g.request("ads_finish", watched=True)
        g.step(2)
        self.assertEqual(save(g)["coins"], coins_before + level_coins)
        self.assertEqual(g.find(path="/Canvas/CompletePanel/Frame/btn_complete_2x")[0]["active"], False)

    def test_closed_early_pays_nothing(self):
        self.start()
        g = self.g
        g.advance(1.5)
        self.win_level_one()
        g.request("ads_finish", watched=False)  # the interstitial
        coins_before = save(g)["coins"]
        g.press(component=UI, operation="ShowRewardedVideo", arg=0)
        g.advance(2.0)
        st = g.request("ads_finish", watched=False)
        self.assertIsNone(st["showing"])
        g.step(2)
        self.assertEqual(save(g)["coins"], coins_before)
        self.assertEqual(g.find(path="/Canvas/CompletePanel/Frame/btn_complete_2x")[0]["active"], True)
        # The next video is already loading for another try.
        g.advance(1.0)
        self.assertEqual(self.ad(self.ads()["controller"]["rewardedId"])["status"], "loaded")

    def test_without_fill_the_game_plays_on(self):
        self.start(fillRate=0)
        g = self.g
        g.advance(1.5)
        st = self.ads()
        self.assertTrue(st["initialised"])
        self.assertTrue(all(a["status"] == "failed" and a["error"] == "No fill" for a in st["ads"]))
        self.assertEqual(st["banners"][0]["displayed"], False)
        self.win_level_one()
        self.assertIsNone(self.ads()["showing"])
        coins_before = save(g)["coins"]
        g.press(component=UI, operation="ShowRewardedVideo", arg=0)
        g.step(2)
        self.assertIsNone(self.ads()["showing"])
        self.assertEqual(save(g)["coins"], coins_before)
        g.press(component=UI, operation="NextLevel")
        g.advance(1.0)
        self.assertEqual(save(g)["temp_level"], 2)
        self.assertFalse(panel(g, "CompletePanel")["active"])


if __name__ == "__main__":
    unittest.main()
