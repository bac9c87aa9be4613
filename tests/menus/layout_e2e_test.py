"""What a player sees, through the automation driver, scene by scene and
panel by panel as a player opens them: every text drawn inside its
rectangle, every button inside the frame of its panel and clear of the
banner on show (the driver's press refuses what an ad covers), the fail
panel's buttons named for what they do, one quit dialog everywhere, and
the splash handing over on the frame that reaches 5 s."""
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tests", "level_ui"))
sys.path.insert(0, os.path.join(SOURCE, "tools"))
from driver import DriverError, Game  # noqa: E402
from play_helpers import UI, open_level, save, solve_level, wait_for_panel  # noqa: E402

SLACK = 1.0  # whole-pixel glyph sizes


def inside(inner, outer, slack=SLACK):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return x >= ox - slack and y >= oy - slack and x + w <= ox + ow + slack and y + h <= oy + oh + slack


def clipped(rect, clip):
    """The part of `rect` seen through `clip` (None: all of it)."""
    if clip is None:
        return rect
    x0, y0 = max(rect[0], clip[0]), max(rect[1], clip[1])
    x1, y1 = min(rect[0] + rect[2], clip[0] + clip[2]), min(rect[1] + rect[3], clip[1] + clip[3])
    return [x0, y0, max(0, x1 - x0), max(0, y1 - y0)]


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


class WhatThePlayerSees(unittest.TestCase):
    def setUp(self):
        tmp = tempfile.TemporaryDirectory(prefix="tintrail-layout-")
        self.addCleanup(tmp.cleanup)
        self.g = Game(data_dir=tmp.name, seed=4)
        self.addCleanup(lambda: self.assertEqual(self.g.close(), 0))

    def check(self, where):
        """Texts inside their rectangles, buttons inside their panel frames
        and clear of the banner, for what is on screen now."""
        ui = self.g.request("ui")
        images = {i["path"]: i for i in ui["images"]}
        ads = self.g.request("ads")
        height = 960
        banners = [[x, height - y - h, w, h] for b in ads["banners"] if b["displayed"]
                   for x, y, w, h in [b["rect"]]]
        for t in ui["texts"]:
            if t["alpha"] > 0 and t["text"]:
                self.assertTrue(inside(t["drawn"], t["rect"]),
                                "%s: %r drawn %s outside %s" % (where, t["text"], t["drawn"], t["rect"]))
        for b in ui["buttons"]:
            if b["alpha"] <= 0:
                continue
            path = b["path"]
            if "/Frame/" in path and "/Scroll/" not in path:
                frame = images[path[:path.index("/Frame/") + len("/Frame")]]["rect"]
                rim = [frame[2] * 24 / 512, frame[3] * 24 / 512]  # the panel picture's rim
                inner = [frame[0] + rim[0], frame[1] + rim[1], frame[2] - 2 * rim[0], frame[3] - 2 * rim[1]]
                self.assertTrue(inside(b["rect"], inner), "%s: %s leaves its panel" % (where, path))
            # The loading cover takes every touch but the quit dialog's over it.
            reachable = "/Canvas/LoadingPanel" not in images or path.startswith("/Canvas/ExitPanel")
            seen = clipped(b["rect"], b.get("clip"))
            if b["clickable"] and reachable:
                for banner in banners:
                    self.assertFalse(overlaps(seen, banner), "%s: %s is under the banner" % (where, path))

    def quit_dialog(self):
        self.g.back()
        self.g.advance(0.6)
        texts = {t["path"].rsplit("/", 2)[-2] + "/" + t["path"].rsplit("/", 1)[-1]: t["text"]
                 for t in self.g.request("ui")["texts"] if "/ExitPanel/" in t["path"]}
        self.g.press(path="/Canvas/ExitPanel/Frame/" + ("No" if "No/Label" in texts else "NoButton"))
        self.g.advance(0.6)
        return sorted(texts.values())

    def test_scenes_and_panels(self):
        g = self.g
        g.advance(5.1)
        g.advance(1.5)
        self.check("main menu")
        dialogs = {"MAINMENU": self.quit_dialog()}
        g.press(component="Shop", operation="OpenShop")
        g.advance(0.5)
        self.check("skin shop")
        g.press(path="/Canvas/ShopPanel/Frame/Scroll/Content/Item 2/Buy")  # 20 coins, none held
        g.advance(0.6)
        self.check("not enough coins")
        g.press(component="UiMenu", operation="NoThanks")
        g.advance(0.6)
        g.press(component="Shop", operation="CloseShop")
        g.press(component="UiMenu", operation="RateUS")
        g.advance(0.6)
        self.check("rate pop-up")
        g.press(component="UiMenu", operation="RateLater")
        g.advance(0.6)

        g.press(component="UiMenu", operation="Play")

        g.press(component="PackList", operation="Open", arg=0)  # the first pack
        g.advance(1.0)
        self.check("level selection, loading")
        # The box banner lies over the loading cover and over the back button under it.
        with self.assertRaisesRegex(DriverError, "covered by the banner"):
            g.press(component="LevelSelection", operation="Menu")
        dialogs["LEVEL_SELECTION"] = self.quit_dialog()
        g.advance(6.5)
        self.check("level selection")
        g.press(component="LevelSelection", operation="GoRight")
        g.advance(0.5)
        self.check("level selection, page 2")
        g.press(component="LevelSelection", operation="Menu")
        g.advance(0.5)
        self.check("pack list")
        dialogs["PACKS"] = self.quit_dialog()
        g.press(component="PackList", operation="Menu")
        g.advance(1.0)

        g.press(component="UiMenu", operation="GoToShop")
        g.advance(1.0)
        self.check("coin shop")
        dialogs["SHOP"] = self.quit_dialog()
        # A video asked for covers every button until it ends.
        g.press(component="ShopManager", operation="ShowRewardedVideo", arg=50)
        with self.assertRaisesRegex(DriverError, "covered by the full-screen ad"):
            g.press(component="ShopManager", operation="MainMenu")
        g.step(2)
        g.request("ads_finish", watched=False)
        g.step(2)
        g.press(component="ShopManager", operation="MainMenu")
        g.advance(1.0)

        open_level(g)
        self.check("level 1")
        dialogs["LEVEL_PLAY"] = self.quit_dialog()
        solve_level(g)
        wait_for_panel(g, "CompletePanel")
        g.step(2)
        g.request("ads_finish", watched=False)
        g.step(2)
        self.check("win panel")
        g.press(component=UI, operation="NextLevel")
        g.advance(1.0)
        # Level 2: both balls aimed at one point, the fail panel.
        solve_level(g, via={"Blue": (0, -0.5), "Yellow": (0, -0.5)})
        wait_for_panel(g, "FailPanel")
        g.step(2)
        g.request("ads_finish", watched=False)
        g.step(2)
        self.check("fail panel")
        labels = {t["path"].rsplit("/", 2)[-2]: t["text"] for t in g.request("ui")["texts"]
                  if "/FailPanel/" in t["path"]}
        self.assertEqual(labels["SkipButton"], "Play again")
        g.press(path="/Canvas/FailPanel/Frame/SkipButton")
        g.advance(1.0)
        self.assertEqual(save(g)["temp_level"], 2, "it plays the same level again")
        self.assertEqual(len(g.find(tag="car")), 2)

        # One quit dialog: the same title, message and two labels everywhere.
        first = dialogs["MAINMENU"]
        self.assertIn("Quit Tintrail?", first)
        for scene, texts in dialogs.items():
            self.assertEqual(texts, first, scene)


class SplashFrameTimes(unittest.TestCase):
    def test_each_frame_time_loads_on_the_frame_that_reaches_five_seconds(self):
        for dt, frames in ((1 / 60, 300), (1 / 30, 150), (0.1, 50)):
            with self.subTest(dt=dt), tempfile.TemporaryDirectory(prefix="tintrail-splash-") as d:
                with Game(data_dir=d, seed=1, extra=("--dt", repr(dt))) as g:
                    g.step(frames - 1)
                    self.assertEqual(g.state()["scene"], "SPLASH")
                    g.step(1)
                    self.assertEqual(g.state()["scene"], "MAINMENU")


if __name__ == "__main__":
    unittest.main()
