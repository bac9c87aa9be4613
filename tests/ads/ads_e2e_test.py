"""The ads end to end through the automation driver, from the splash as a
player starts the game: the ad controller created there for the whole run,
the stand-in SDK initialising once and loading, each scene's banner shape,
an interstitial after a won level, the double-coins video and the coin
shop's 250-coin video paying only when watched to the end, and a run
without fill that plays on as if there were no ads."""
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tests", "level_ui"))
sys.path.insert(0, os.path.join(SOURCE, "tools"))
from driver import Game  # noqa: E402
from play_helpers import UI, save, solve_level, wait_for_panel  # noqa: E402

SETTINGS = os.path.join(SOURCE, "content", "settings.json")


def settings():
    import json
    with open(SETTINGS) as f:
        return json.load(f)


class AdsEndToEnd(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="tintrail-ads-")
        self.g = None

    def tearDown(self):
        if self.g:
            self.assertEqual(self.g.close(), 0)
        self.tmp.cleanup()

    def launch(self, **ads_set):
        """The game from its first scene; `ads_set` changes the SDK at once."""
        self.g = Game(data_dir=self.tmp.name, seed=3)
        if ads_set:
            self.g.request("ads_set", **ads_set)
        self.assertEqual(self.scene(), "SPLASH")
        self.g.advance(5.1)
        self.assertEqual(self.scene(), "MAINMENU")
        self.g.advance(1.0)

    def scene(self):
        return self.g.state()["scene"]

    def ads(self):
        return self.g.request("ads")

    def ad(self, ad_id):
        return next((a for a in self.ads()["ads"] if a["id"] == ad_id), None)

    def banner(self):
        [b] = self.ads()["banners"]
        return b

    def to_level_one(self):
        g = self.g
        g.press(component="UiMenu", operation="Play")
        g.press(component="PackList", operation="Open", arg=0)  # the first pack
        self.assertEqual(self.scene(), "LEVEL_SELECTION")
        g.advance(7.1)  # the loading cover goes
        g.press(component="LevelSelection", operation="Play", arg=1)
        self.assertEqual(self.scene(), "LEVEL_PLAY")

    def close_interstitial(self):
        st = self.ads()
        self.assertEqual(st["showing"]["format"], "interstitial")
        st = self.g.request("ads_finish", watched=False)
        self.assertIsNone(st["showing"])

    def watch_video(self, press, watched):
        """Presses the video offer, lets the video run a while, then ends it."""
        g = self.g
        g.press(**press)
        g.step(1)  # the SDK takes the show up in the next frame
        self.assertEqual(self.ads()["showing"]["format"], "rewarded")
        coins = save(g)["coins"]
        g.advance(2.0)
        self.assertEqual(save(g)["coins"], coins)  # nothing before the end
        g.request("ads_finish", watched=watched)
        g.step(2)

    def test_a_session_with_ads(self):
        cfg = settings()
        self.launch()
        g = self.g
        st = self.ads()
        self.assertEqual(st["controller"]["path"], "/AdController")
        self.assertTrue(st["initialised"])
        self.assertEqual(st["initCalls"], 1)
        self.assertEqual(st["configuration"]["testDevices"], ["SIMULATOR", cfg["developerTestDeviceId"]])
        self.assertEqual(st["configuration"]["childDirected"], "unspecified")
        # A look at some parts only answers those, the same as in the whole.
        part = g.request("ads", only=["showing", "banners"])
        self.assertEqual(set(part) - {"ok"}, {"showing", "banners"})
        self.assertEqual(part["banners"], st["banners"])
        self.assertIn("names parts", g.request("ads", check=False, only=["nope"])["error"])
        ctl = st["controller"]
        self.assertEqual(self.ad(ctl["interstitialId"])["status"], "loaded")
        self.assertEqual(self.ad(ctl["rewardedId"])["status"], "loaded")
        for r in st["requests"]:
            self.assertEqual(r["testDevices"], ["SIMULATOR", cfg["requestTestDeviceId"]])
            self.assertEqual(r["keywords"], [cfg["sampleKeyword"]])
            self.assertEqual(r["childDirected"], "false")
            self.assertEqual(r["extras"], {"color_bg": "9B30FF"})
        self.assertEqual(g.request("prefs")["prefs"]["isBanner"], 0)
        self.assertEqual(g.request("prefs")["prefs"]["IsMode"], 0)
        # The main menu's strip: full width at the bottom.
        b = self.banner()
        self.assertEqual((b["shape"], b["position"], b["displayed"]), ("strip", "bottom", True))
        x, y, w, h = b["rect"]
        self.assertEqual((x, w, y + h), (0, 540, 960))

        # Level selection: the box at the top while loading, then the strip.
        g.press(component="UiMenu", operation="Play")
        g.press(component="PackList", operation="Open", arg=0)  # the first pack
        g.advance(1.0)
        b = self.banner()
        self.assertEqual((b["shape"], b["position"], b["displayed"]), ("box", "top", True))
        self.assertEqual(b["rect"][:2], [45, 0])
        g.advance(6.1)
        self.assertEqual((self.banner()["shape"], self.banner()["position"]), ("strip", "bottom"))
        g.press(component="LevelSelection", operation="Play", arg=1)
        g.advance(1.0)
        self.assertEqual(self.banner()["shape"], "strip")

        # A won level shows the interstitial; closing it loads the next one.
        solve_level(g)
        wait_for_panel(g, "CompletePanel")
        first = self.ads()["controller"]["interstitialId"]
        self.close_interstitial()
        self.assertNotEqual(self.ads()["controller"]["interstitialId"], first)

        # Double coins: the video watched to the end credits the level's
        # coins a second time and hides the button.
        before = save(g)["coins"]
        level_coins = g.field("/ScoreManager", "ScoreManager", "coins")
        self.assertGreater(level_coins, 0)
        self.watch_video({"component": UI, "operation": "ShowRewardedVideo", "arg": 0}, watched=True)
        self.assertEqual(save(g)["coins"], before + level_coins)
        self.assertFalse(g.find(path="/Canvas/CompletePanel/Frame/btn_complete_2x")[0]["active"])

        # Back to the menu and on to the coin shop: the same controller, the
        # SDK still initialised once; the 250 offer pays 250 when watched.
        g.press(component=UI, operation="MainMenu")
        g.advance(1.5)
        self.assertEqual(self.scene(), "MAINMENU")
        g.press(component="UiMenu", operation="GoToShop")
        g.advance(1.5)
        self.assertEqual(self.scene(), "SHOP")
        st = self.ads()
        self.assertEqual((st["initCalls"], st["controller"]["path"]), (1, "/AdController"))
        self.assertEqual(self.banner()["shape"], "strip")
        before = save(g)["coins"]
        self.watch_video({"component": "ShopManager", "operation": "ShowRewardedVideo", "arg": 250}, watched=True)
        self.assertEqual(save(g)["coins"], before + 250)
        st = self.ads()
        self.assertEqual((st["controller"]["CheckReward"], st["controller"]["rewardcoins"]), (2, 250))

    def test_closed_early_pays_nothing(self):
        self.launch()
        g = self.g
        g.press(component="UiMenu", operation="GoToShop")
        g.advance(1.5)
        before = save(g)["coins"]
        self.watch_video({"component": "ShopManager", "operation": "ShowRewardedVideo", "arg": 250}, watched=False)
        self.assertEqual(save(g)["coins"], before)
        # The next video is loading for another try and then pays.
        g.advance(1.0)
        self.assertEqual(self.ad(self.ads()["controller"]["rewardedId"])["status"], "loaded")
        self.watch_video({"component": "ShopManager", "operation": "ShowRewardedVideo", "arg": 250}, watched=True)
        self.assertEqual(save(g)["coins"], before + 250)

    def test_without_fill_the_game_plays_on(self):
        self.launch(fillRate=0)
        g = self.g
        st = self.ads()
        self.assertTrue(st["initialised"])
        self.assertTrue(st["ads"])
        self.assertTrue(all(a["status"] == "failed" and a["error"] == "No fill" for a in st["ads"]))
        self.assertFalse(self.banner()["displayed"])
        self.to_level_one()
        for level in (1, 2, 3, 4, 5):
            solve_level(g)
            if level == 5:  # four levels passed: the gift comes first
                wait_for_panel(g, "GiftPanel")
                g.press(component=UI, operation="GetGiftCoins")
            wait_for_panel(g, "CompletePanel")
            self.assertIsNone(self.ads()["showing"])
            if g.field("/ScoreManager", "ScoreManager", "coins") > 0:  # no 2x Coins for nothing
                before = save(g)["coins"]
                g.press(component=UI, operation="ShowRewardedVideo", arg=0)
                g.step(2)
                self.assertIsNone(self.ads()["showing"])
                self.assertEqual(save(g)["coins"], before)
            g.press(component=UI, operation="NextLevel")
            g.advance(1.0)
            self.assertEqual(save(g)["temp_level"], level + 1)


if __name__ == "__main__":
    unittest.main()
