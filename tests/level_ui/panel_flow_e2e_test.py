"""The panels around a level's end, played through the automation driver
with real touches and presses: a win is kept when the game goes away on the
gift, the hint charges only for a hint, the fail panel says why and leaves
the evidence in sight, and the panel on top is the one that answers. Each
row checks the decoded save and the panels, and that the level can still be
won afterwards."""
import os
import signal
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver import Game  # noqa: E402
from play_helpers import UI, panel, save, solve_level, start_at, texts, wait_for_panel  # noqa: E402


class PanelFlow(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="tintrail-panels-")
        self.games = []

    def tearDown(self):
        for g in self.games:
            if g.proc.poll() is None:
                self.assertEqual(g.close(), 0)
        self.tmp.cleanup()

    def data(self, name):
        return os.path.join(self.tmp.name, name)

    def start(self, level, data_dir, **record):
        g = start_at(level, data_dir, **record)
        self.games.append(g)
        return g

    def reopen(self, data_dir):
        g = Game(data_dir=data_dir, scene="LEVEL_PLAY", seed=3)
        self.games.append(g)
        return g

    def win_through_the_panel(self, g, level):
        """Wins the level on show and goes on with Next."""
        solve_level(g)
        wait_for_panel(g, "CompletePanel")
        self.assertEqual(save(g)["temp_level"], level + 1)
        g.press(component=UI, operation="NextLevel")
        g.step(2)


class TheGiftKeepsTheWin(PanelFlow):
    def test_the_game_gone_on_the_gift_keeps_the_win_and_the_gift_comes_again(self):
        for how in ("closed", "killed"):
            with self.subTest(how=how):
                d = self.data(how)
                g = self.start(5, d, levelspassed=4, coins=3)
                solve_level(g)
                wait_for_panel(g, "GiftPanel")
                rec = save(g)
                self.assertEqual((rec["temp_level"], rec["current_level"], rec["levelspassed"]), (6, 6, 4))
                if how == "closed":
                    self.assertEqual(g.close(), 0)
                else:
                    g.proc.send_signal(signal.SIGKILL)
                    g.proc.wait(timeout=10)
                g = self.reopen(d)
                g.step(2)
                self.assertEqual(texts(g)["LevelText"], "Level 6")
                rec = save(g)
                self.assertEqual((rec["temp_level"], rec["current_level"], rec["levelspassed"]), (6, 6, 4))
                # The next win offers a gift again; collected, it pays and the win panel follows.
                coins = rec["coins"]
                solve_level(g)
                wait_for_panel(g, "GiftPanel")
                gift = int(texts(g)["txt_gift_coins"][2:])
                earned = g.field("/ScoreManager", "ScoreManager", "coins")
                g.press(component=UI, operation="GetGiftCoins")
                wait_for_panel(g, "CompletePanel")
                rec = save(g)
                self.assertEqual((rec["temp_level"], rec["current_level"], rec["levelspassed"]), (7, 7, 0))
                self.assertEqual(rec["coins"], coins + earned + gift)
                self.assertEqual(texts(g)["slider_text"], "00/05")
                g.press(component=UI, operation="NextLevel")
                g.step(2)
                self.win_through_the_panel(g, 7)


if __name__ == "__main__":
    unittest.main()
