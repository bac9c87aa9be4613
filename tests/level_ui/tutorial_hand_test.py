"""The tutorial's hand points at the ball whose turn it is, on level 1 as on
a generated level a new player may meet first; while a tutorial hint is up
it keeps the bar's top-right corner, so a generated level's share button
waits until the hints are gone."""
import os
import tempfile
import unittest

from driver import Game

BINARY = os.environ.get("TINTRAIL_BINARY", "build/tintrail")


def rect_of(ui, path):
    for kind in ("images", "buttons"):
        for item in ui[kind]:
            if item["path"] == path:
                return item["rect"]
    return None


class TutorialHand(unittest.TestCase):
    def check_hand_points_at_the_turns_ball(self, g):
        hand = rect_of(g.request("ui"), "/Canvas/Tutorial/Hand")
        self.assertIsNotNone(hand, "the hand is shown to a new player")
        turn = g.field("/LineControlManager", "LineControlManager", "current_car")
        balls = g.find(tag="car")
        self.assertTrue(balls)
        cars = g.field("/LineControlManager", "LineControlManager", "cars")
        ball = next(b for b in balls if b["path"] == cars[turn])
        # Touching the ball tells where it is on screen (and hides the hand).
        at = g.request("touch", phase="down", at=ball["position"][:2], space="world")["screen"]
        x, y, w, h = hand
        # The fingertip (the top of the hand, left of its middle) on the
        # ball: within a ball's radius (28 px) of its centre.
        tip = (x + 0.3 * w, y + h)
        self.assertLess(((tip[0] - at[0]) ** 2 + (tip[1] - at[1]) ** 2) ** 0.5, 28, (hand, at))
        g.request("touch", phase="up", at=ball["position"][:2], space="world")

    def data_dir(self):
        d = tempfile.TemporaryDirectory(prefix="tintrail-hand-")
        self.addCleanup(d.cleanup)
        return d.name

    def test_level_one(self):
        with Game(binary=BINARY, scene="LEVEL_PLAY", data_dir=self.data_dir()) as g:
            g.step(40)
            self.check_hand_points_at_the_turns_ball(g)

    def test_a_generated_level_met_first(self):
        with Game(binary=BINARY, scene="MAINMENU", data_dir=self.data_dir()) as g:
            g.step(30)
            g.press(component="UiMenu", operation="Play")
            g.step(40)
            g.press(component="PackList", operation="Endless")
            g.step(60)
            self.assertEqual(g.state()["scene"], "LEVEL_PLAY")
            self.assertIsNone(rect_of(g.request("ui"), "/Canvas/HUD/ShareButton"), "not under the hint")
            self.check_hand_points_at_the_turns_ball(g)
            g.press(component="LevelUiManager", operation="Pause")  # the tutorial counts as done
            g.step(30)
            g.press(component="LevelUiManager", operation="Resume")
            g.step(30)
            self.assertIsNotNone(rect_of(g.request("ui"), "/Canvas/HUD/ShareButton"))


if __name__ == "__main__":
    unittest.main()
