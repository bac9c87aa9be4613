"""The hint through the automation driver: the button in the in-play bar,
paid by a rewarded video (the default) or in coins when the build sets a
price; the trail for the ball whose turn it is, in its colour, from the
ball to its spot; after that ball's stroke, the next ball's trail."""
import json
import os
import shutil
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
from driver import Game  # noqa: E402
from play_helpers import content_with, open_level  # noqa: E402

SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.normpath(os.path.join(HERE, "..", "..")))
HINT = "/LevelHint"


class Hint(unittest.TestCase):
    def start(self, level, coins=0, extra=(), ads=None):
        """Level `level` from the splash, as a player gets there."""
        g = Game(extra=list(extra))
        self.addCleanup(g.close)
        if ads:
            g.request("ads_set", **ads)
        g.request("save_set", record={"current_level": level, "temp_level": level, "coins": coins})
        g.advance(5.2)
        g.advance(1.0)
        open_level(g, level, cover=7.2, then=0.7)  # to the first ball's turn
        return g

    def route(self, g, patience=10.0):
        """The trail on show, once the planner (a thread of its own) has it."""
        start = time.monotonic()
        while time.monotonic() - start < patience:
            r = g.field(HINT, "LevelHint", "route")
            if r:
                return r, g.field(HINT, "LevelHint", "route_ball")
            g.step(1)
            time.sleep(0.002)
        self.fail("no trail within %.0f s" % patience)

    def level(self, g):
        return "/Levels/" + g.find(path="/Levels")[0]["children"][-1]

    def ghosts(self, g):
        return [o for o in g.find(path=self.level(g))[0]["children"] if o.startswith("Hint dot")]

    def test_a_video_pays_and_each_ball_gets_its_trail_in_turn(self):
        g = self.start(2)
        g.press(component="LevelHint", operation="ShowHint")
        g.step(1)
        shown = g.request("ads")["showing"]
        self.assertEqual(shown["format"], "rewarded")
        self.assertEqual(g.request("ads")["controller"]["CheckReward"], 3)
        self.assertFalse(g.field(HINT, "LevelHint", "unlocked"))  # not before the video pays
        g.request("ads_finish", watched=True)
        g.step(1)
        self.assertTrue(g.field(HINT, "LevelHint", "unlocked"))

        cars = g.field("/LineControlManager", "LineControlManager", "cars")
        for turn, car in enumerate(cars):
            route, ball = self.route(g)
            self.assertEqual(ball, car.rsplit("/", 1)[-1])
            position = g.find(path=car)[0]["position"][:2]
            self.assertAlmostEqual(route[0][0], position[0], places=4)  # from the ball ...
            spot = [s for s in g.find(tag="park")
                    if g.field(s["path"], "ParkSpot", "car_color") == g.field(car, "LineDrawerRay", "car")][0]
            self.assertAlmostEqual(route[-1][1], spot["position"][1], places=4)  # ... to its spot
            dots = self.ghosts(g)
            self.assertGreater(len(dots), 3)
            colour = g.field(self.level(g) + "/" + dots[0], "SpriteRenderer", "color")  # "#RRGGBBAA"
            with open(os.path.join(SOURCE, "content", "colors.json")) as f:
                palette = json.load(f)
            self.assertEqual(colour[:7].upper(), palette[g.field(car, "LineDrawerRay", "car")].upper())
            self.assertLess(int(colour[7:9], 16) / 255, 0.6)  # faint
            g.drag(route, space="world", then=2)
            if turn + 1 < len(cars):
                self.assertEqual(g.field("/LineControlManager", "LineControlManager", "current_car"), turn + 1)
        # The drive has started: no trail any more, and the level is won.
        g.step(2)
        self.assertEqual(g.field(HINT, "LevelHint", "route"), [])
        self.assertEqual(self.ghosts(g), [])

    def test_a_price_in_coins_is_paid_from_the_balance_and_too_few_coins_fall_back_to_the_video(self):
        content = content_with({"hintPrice": 5})
        self.addCleanup(shutil.rmtree, content)
        g = self.start(3, coins=7, extra=["--content", content])
        texts = {t["path"]: t["text"] for t in g.request("ui")["texts"]}
        self.assertEqual(texts["/Canvas/HUD/HintButton/PriceTag/Price"], "5")
        g.press(component="LevelHint", operation="ShowHint")
        g.step(1)
        self.assertIsNone(g.request("ads")["showing"])
        self.assertTrue(g.field(HINT, "LevelHint", "unlocked"))
        self.assertEqual(g.request("save")["record"]["coins"], 2)
        self.route(g)
        # The next run of the level: 2 coins do not pay, a video does.
        g.press(component="LevelUiManager", operation="Pause")
        g.advance(0.6)
        g.press(component="LevelUiManager", operation="Retry")
        g.advance(0.7)
        self.assertFalse(g.field(HINT, "LevelHint", "unlocked"))
        g.press(component="LevelHint", operation="ShowHint")
        g.step(1)
        self.assertEqual(g.request("ads")["showing"]["format"], "rewarded")
        self.assertEqual(g.request("save")["record"]["coins"], 2)

    def hint_look(self, g):
        """The hint button's group alpha: 1 live, less when off."""
        return [p for p in g.request("ui")["panels"] if p["path"] == "/Canvas/HUD/HintButton"][0]["alpha"]

    def notice(self, g):
        shown = {t["path"]: t["text"] for t in g.request("ui")["texts"]}
        return shown.get("/Canvas/HUD/HintNotice/Text")

    def test_off_once_every_ball_has_its_path_and_a_tap_then_charges_nothing(self):
        content = content_with({"hintPrice": 5})
        self.addCleanup(shutil.rmtree, content)
        g = self.start(1, coins=12, extra=["--content", content])
        self.assertEqual(self.hint_look(g), 1.0)
        car = g.field("/LineControlManager", "LineControlManager", "cars")[0]
        start = g.find(path=car)[0]["position"][:2]
        spot = g.find(tag="park")[0]["position"][:2]
        g.drag([start, ((start[0] + spot[0]) / 2, (start[1] + spot[1]) / 2), spot], then=2)
        # The last path is accepted: the balls drive, the hint is off.
        self.assertLess(self.hint_look(g), 1.0)
        g.press(component="LevelHint", operation="ShowHint")
        self.assertEqual(self.notice(g), "No hint once every ball has its path")
        self.assertEqual(g.request("save")["record"]["coins"], 12)
        self.assertFalse(g.field(HINT, "LevelHint", "unlocked"))
        # Between the win and its panel: the run is decided.
        while g.request("save")["record"]["temp_level"] != 2:
            g.step(1)
        g.press(component="LevelHint", operation="ShowHint")
        self.assertEqual(self.notice(g), "The level is over")
        self.assertEqual(g.request("save")["record"]["coins"], 12 + g.field("/ScoreManager", "ScoreManager", "coins"))
        self.assertIsNone(g.request("ads")["showing"])
        g.advance(2.5)
        self.assertIsNone(self.notice(g))  # the notice has gone

    def test_with_no_video_loaded_a_tap_says_so(self):
        g = self.start(2, ads={"fillRate": 0})
        self.assertLess(self.hint_look(g), 1.0)
        g.press(component="LevelHint", operation="ShowHint")
        g.step(1)
        self.assertIsNone(g.request("ads")["showing"])
        self.assertEqual(self.notice(g), "No video to watch right now")
        self.assertFalse(g.field(HINT, "LevelHint", "unlocked"))


if __name__ == "__main__":
    unittest.main()
