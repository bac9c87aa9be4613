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


class TheFailPanelSaysWhy(PanelFlow):
    def test_a_contact_is_named(self):
        g = self.start(2, self.data("contact"))
        solve_level(g, via={"Blue": (0, -0.5), "Yellow": (0, -0.5)})
        wait_for_panel(g, "FailPanel")
        self.assertEqual(texts(g)["Subtitle"], "Two balls touched")
        g.press(component=UI, operation="SkipLevel")
        g.step(2)
        self.win_through_the_panel(g, 2)


# The panels of the level scene in drawing order (the last one shown is on top).
PANELS = ["NoRoutePanel", "FailPanel", "CompletePanel", "EndingPanel", "GiftPanel", "RatePanel", "PausePanel",
          "ExitPanel"]
# What each panel's answer to a press is checked with, and what it leads to.
ANSWER = {"FailPanel": "SkipLevel", "CompletePanel": "NextLevel", "GiftPanel": "GetGiftCoins",
          "PausePanel": "Resume", "ExitPanel": "NoQuit"}


class ThePanelOnTopAnswers(PanelFlow):
    """Pause, Resume, the back key, a crash, a win and the gift in several
    orders, each at frames across the pop-ins and pop-outs around the
    moment the run is decided. Afterwards no panel is half-shown, the one on
    top answers a press, and the level is won from there."""

    def act(self, g, what):
        if what == "back":
            g.back()
        elif what == "Pause, Resume":  # resumed once the Paused panel is up: the game runs on from where it stood
            # (within a frame of the crash the tap finds the fail panel instead)
            g.request("press", check=False, component=UI, operation="Pause")
            g.advance(0.6)
            g.request("press", check=False, component=UI, operation="Resume")
        else:  # a tap on the button; under a panel it may find it covered, that is fine
            g.request("press", check=False, component=UI, operation=what)

    def decided(self, g, kind, level):
        if kind == "crash":
            return g.state()["timeScale"] == 0 and panel(g, "FailPanel")["active"]
        if kind == "gift":
            return panel(g, "GiftPanel")["active"]
        return save(g)["temp_level"] == level + 1

    def play(self, kind, before=(), after=()):
        """Draws the paths of `kind` (crash, win, gift) on level 2; `before`
        holds (frames before the run is decided, action), `after` (frames
        after it, action). Returns the game once every pop has ended."""
        record = {"levelspassed": 4} if kind == "gift" else {}
        g = self.start(2, self.data("%s-%d" % (kind, len(self.games))), **record)
        draw = {"crash": {"Blue": (0, -0.5), "Yellow": (0, -0.5)}}.get(kind)
        solve_level(g, via=draw)
        frame = 0
        for at, what in sorted(before, key=lambda x: -x[0]):
            g.step(max(self.frames_to_decision[kind] - at - frame, 0))
            frame = self.frames_to_decision[kind] - at
            self.act(g, what)
            frame += 2
        for _ in range(600):  # a paused run is not decided
            if self.decided(g, kind, 2):
                break
            g.step()
        frame = 0
        for at, what in sorted(after):
            g.step(max(at - frame, 0))
            frame = at
            self.act(g, what)
            frame += 2
        g.advance(2.0)  # every pop has ended, and the win panel had its wait
        return g

    def top(self, g):
        shown = {p["path"].rsplit("/", 1)[-1]: p for p in g.request("ui")["panels"]}
        for name in PANELS:
            p = shown[name]
            self.assertTrue(not p["active"] or p["alpha"] == 1.0, "%s is left half-shown: %s" % (name, p))
        up = [n for n in PANELS if shown[n]["active"]]
        return up[-1] if up else None

    def answer_and_win(self, g, stack):
        """Presses through the panels expected from the top down, then wins."""
        for name in stack:
            self.assertEqual(self.top(g), name)
            g.press(component=UI, operation=ANSWER[name])
            g.advance(2.5)
        self.assertIsNone(self.top(g))
        level = save(g)["temp_level"]
        self.win_through_the_panel(g, level)

    @classmethod
    def setUpClass(cls):
        # Frames from the last path drawn to the crash, the win and the gift.
        cls.frames_to_decision = {}
        with tempfile.TemporaryDirectory() as d:
            for kind in ("crash", "win", "gift"):
                record = {"levelspassed": 4} if kind == "gift" else {}
                g = start_at(2, os.path.join(d, kind), **record)
                solve_level(g, via={"Blue": (0, -0.5), "Yellow": (0, -0.5)} if kind == "crash" else None)
                n = 0
                while not ThePanelOnTopAnswers.decided(None, g, kind, 2):
                    g.step()
                    n += 1
                cls.frames_to_decision[kind] = n
                g.close()

    def test_orders_and_frames(self):
        rows = []
        for k in (0, 1, 15, 29):
            # Pause and the back key while a result panel pops in.
            rows.append(("crash", [], [(k, "Pause")], ["FailPanel"]))
            rows.append(("crash", [], [(k, "back")], ["ExitPanel", "FailPanel"]))
            rows.append(("win", [], [(k, "Pause"), (k + 40, "Pause")], ["CompletePanel"]))
            rows.append(("gift", [], [(k, "Pause")], ["GiftPanel", "CompletePanel"]))
            # A crash while the pause panel pops out, and while the quit confirmation pops in.
            rows.append(("crash", [(k, "Pause, Resume")], [], ["FailPanel"]))
            rows.append(("crash", [(k, "back")], [], ["ExitPanel", "FailPanel"]))
        # Paused, the back key twice: still paused under the Paused panel.
        rows.append(("win", [(10, "Pause"), (8, "back"), (6, "back")], [], ["PausePanel", "CompletePanel"]))
        # The win panel's pop-in, the back key, and back again.
        rows.append(("win", [], [(60, "back"), (75, "back")], ["CompletePanel"]))
        for kind, before, after, stack in rows:
            with self.subTest(kind=kind, before=before, after=after):
                g = self.play(kind, before, after)
                if stack[0] == "PausePanel":  # nothing drove under the Paused panel
                    self.assertEqual((g.state()["timeScale"], save(g)["temp_level"]), (0, 2))
                self.answer_and_win(g, stack)
                self.assertEqual(g.close(), 0)


if __name__ == "__main__":
    unittest.main()
