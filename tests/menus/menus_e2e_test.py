"""A player's first session, end to end through the automation driver.

From a fresh data folder: the game starts at the splash, which leads to the
main menu; level selection starts level 1, which the player wins by drawing
the path from the ball to its spot and collecting the coin on the way. The
coins of a few wins buy the cheapest ball skin in the skin shop; the next
level is played with that skin.

After each win the win panel's main menu button leads back to the menu.
"""
import math
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from driver import DriverError, Game  # noqa: E402

SKIN = 1


def line(a, b, step=0.45):
    n = max(1, int(math.dist(a, b) / step))
    return [(a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n) for i in range(n + 1)]


class FirstSession(unittest.TestCase):
    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory(prefix="tintrail-menus-e2e-")
        self.data = self._tmp.name
        self.game = None

    def tearDown(self):
        if self.game:
            self.game.close()
        self._tmp.cleanup()

    def launch(self):
        """Starts the game as a player does: at the first scene, the splash."""
        if self.game:
            self.game.close()
        self.game = Game(data_dir=self.data)
        self.assertEqual(self.scene(), "SPLASH")
        self.game.advance(5.1)
        self.assertEqual(self.scene(), "MAINMENU")
        self.game.advance(1.0)  # the buttons slide in

    def scene(self):
        return self.game.state()["scene"]

    def save(self):
        return self.game.request("save")["record"]

    def play_level_one(self):
        g = self.game
        g.press(component="UiMenu", operation="Play")
        g.press(component="PackList", operation="Open", arg=0)  # the first pack
        self.assertEqual(self.scene(), "LEVEL_SELECTION")
        with self.assertRaises(DriverError):  # the loading cover is still up
            g.press(component="LevelSelection", operation="Play", arg=1)
        g.advance(7.1)
        g.press(component="LevelSelection", operation="Play", arg=1)
        self.assertEqual(self.scene(), "LEVEL_PLAY")
        self.assertEqual(self.save()["temp_level"], 1)
        g.advance(0.7)  # the first ball's drawer is enabled after 0.5 s
        ball = g.find(tag="car")[0]
        spot = g.find(tag="park")[0]
        g.drag(line(ball["position"][:2], spot["position"][:2]), space="world")
        for _ in range(60):
            if g.field(spot["path"], "ParkSpot", "isParked"):
                break
            g.advance(0.1)
        self.assertTrue(g.field(spot["path"], "ParkSpot", "isParked"), "the ball did not park")
        return ball

    def back_to_menu(self):
        """The win panel's main menu button, once the panel has popped in."""
        for _ in range(50):
            panels = {p["path"]: p for p in self.game.request("ui")["panels"]}
            win = panels.get("/Canvas/CompletePanel") or next(
                (p for path, p in panels.items() if path.endswith("/CompletePanel")), None)
            if win and win["active"] and win["alpha"] >= 1:
                break
            self.game.advance(0.1)
        if self.game.request("ads")["showing"]:  # the interstitial after a win: closed as a player would
            self.game.request("ads_finish", watched=False)
        self.game.press(component="LevelUiManager", operation="MainMenu")
        self.game.advance(1.0)
        self.assertEqual(self.scene(), "MAINMENU")

    def test_splash_menu_level_win_buy_skin_and_play_with_it(self):
        self.launch()
        record = self.save()
        self.assertEqual(record["coins"], 0)
        self.assertEqual(record["purchasedList"], [0])

        # Win level 1 until the coins pay for the cheapest skin.
        price = None
        wins = 0
        while price is None or self.save()["coins"] < price:
            self.play_level_one()
            wins += 1
            self.assertEqual(self.save()["coins"], wins, "the level's coin was not credited")
            self.back_to_menu()
            shop = self.game.field("/Shop", "Shop")
            price = shop["ShopItemsList"][SKIN]["Price"]
            self.assertLess(wins, 10, "the cheapest skin costs more than a few wins")
        texts = {t["path"]: t["text"] for t in self.game.request("ui")["texts"]}
        self.assertEqual(texts["/Canvas/CoinBox/Coins"], str(wins))

        g = self.game
        item = "/Canvas/ShopPanel/Frame/Scroll/Content/Item %d" % SKIN
        g.press(component="Shop", operation="OpenShop")
        g.press(path=item + "/Buy")
        record = self.save()
        self.assertEqual(record["coins"], wins - price)
        self.assertEqual(record["purchasedList"], [0, SKIN])
        self.assertEqual(record["currentPlayer"], 0)  # bought, not yet worn
        # A tap anywhere on the owned row (here its middle, away from the
        # picture) wears it.
        answer = g.press(path=item)
        self.assertEqual(answer["pressed"], item)
        self.assertEqual(self.save()["currentPlayer"], SKIN)
        texts = {t["path"]: t["text"] for t in g.request("ui")["texts"]}
        self.assertEqual(texts[item + "/State"], "SELECTED")
        g.press(component="Shop", operation="CloseShop")

        ball = self.play_level_one()
        sprite = g.field(ball["path"], "SpriteRenderer", "sprite")
        self.assertIn("skin%d_" % SKIN, str(sprite))


if __name__ == "__main__":
    unittest.main()
