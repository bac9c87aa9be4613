"""Plays levels 1 to 5 from a fresh save through the automation driver, as a
player would: paths drawn with touches, panels answered with presses. One
failed attempt on level 2 is skipped; the gift comes after the fourth
restart in place and the rate prompt with the win after the fifth."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver import Game  # noqa: E402
from play_helpers import UI, panel, save, solve_level, texts, wait_for_panel  # noqa: E402


class LevelsEndToEnd(unittest.TestCase):
    def setUp(self):
        self.g = Game(scene="LEVEL_PLAY", seed=3)
        self.coins = 0

    def tearDown(self):
        self.assertEqual(self.g.close(), 0)

    def level_coins(self):
        return self.g.field("/ScoreManager", "ScoreManager", "coins")

    def win(self, level, passed_before, rateus_before):
        """Plays `level` to its win panel and checks the record."""
        g = self.g
        wait_for_panel(g, "CompletePanel")
        self.assertEqual(g.state()["timeScale"], 0)
        self.coins += self.level_coins()
        rec = save(g)
        self.assertEqual((rec["temp_level"], rec["current_level"]), (level + 1, level + 1))
        self.assertEqual(rec["coins"], self.coins)
        self.assertEqual((rec["levelspassed"], rec["rateus"]), (passed_before, rateus_before))
        g.advance(0.6)  # the count-up reaches its targets
        shown = texts(g)
        self.assertEqual(shown["slider_text"], "0%d/05" % passed_before)
        self.assertEqual(shown["total_coins"], str(self.coins))
        self.assertEqual(shown["level_coins"], str(self.level_coins()))

    def next_level(self):
        g = self.g
        before = save(g)
        g.press(component=UI, operation="NextLevel")
        g.step(2)
        after = save(g)
        self.assertEqual(after["levelspassed"], before["levelspassed"] + 1)
        self.assertEqual(after["rateus"], before["rateus"] + 1)
        self.assertEqual(g.state()["timeScale"], 1)

    def test_five_levels(self):
        g = self.g
        # Level 1, first start: the tutorial shows until the win.
        g.step(2)
        self.assertIn("Tutorial", [o["name"] for o in g.find(name="Tutorial")])
        solve_level(g)
        self.win(1, 0, 0)
        self.assertEqual(g.request("prefs")["prefs"].get("tutorial"), 1)
        self.assertEqual(g.find(name="Tutorial"), [])
        self.next_level()

        # Level 2, first attempt: both balls aimed at one point meet there.
        solve_level(g, via={"Blue": (0, -0.5), "Yellow": (0, -0.5)})
        wait_for_panel(g, "FailPanel")
        self.assertEqual(g.state()["timeScale"], 0)
        self.coins += self.level_coins()
        rec = save(g)
        self.assertEqual((rec["temp_level"], rec["current_level"], rec["coins"]), (2, 2, self.coins))
        g.press(component=UI, operation="SkipLevel")
        g.step(2)
        rec = save(g)
        self.assertEqual((rec["temp_level"], rec["levelspassed"], rec["rateus"]), (2, 2, 2))
        g.advance(0.6)
        self.assertFalse(panel(g, "FailPanel")["active"])

        # Level 2 again, then 3.
        solve_level(g)
        self.win(2, 2, 2)
        self.next_level()
        solve_level(g)
        self.win(3, 3, 3)
        self.next_level()

        # Level 4: the gift comes first, while the level keeps running.
        solve_level(g)
        wait_for_panel(g, "GiftPanel")
        self.assertEqual(g.state()["timeScale"], 1)
        self.assertFalse(panel(g, "CompletePanel")["active"])
        gift_text = texts(g)["txt_gift_coins"]
        self.assertTrue(gift_text.startswith("+ "))
        gift = int(gift_text[2:])
        self.assertTrue(10 <= gift <= 69, gift)
        g.press(component=UI, operation="GetGiftCoins")
        self.coins += gift
        self.win(4, 0, 4)
        self.next_level()

        # Level 5: the fifth restart in place brings the rate prompt.
        solve_level(g)
        self.win(5, 1, 5)
        self.assertTrue(panel(g, "RatePanel")["active"])
        g.press(component=UI, operation="RateYES")
        g.advance(0.6)
        self.assertFalse(panel(g, "RatePanel")["active"])
        self.assertEqual(g.request("prefs")["prefs"].get("rate"), 1)
        urls = g.request("opened")["urls"]
        self.assertEqual(len(urls), 1)
        self.assertIn("/store/apps/details?id=", urls[0])
        rec = save(g)
        self.assertEqual((rec["temp_level"], rec["current_level"]), (6, 6))


if __name__ == "__main__":
    unittest.main()
