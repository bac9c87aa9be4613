"""The win of a level reached through the gift pop-up survives the window
going away on the gift: played in a real window under Xvfb with the mouse
(xdotool: down, small moves, up), the window closed (SIGTERM, as the system
closes it) or the process killed while the gift is up. The window opened
again shows the next level, and its win offers the uncollected gift again.
The result is read from the save file the window writes."""
import os
import shutil
import signal
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from driver import Game  # noqa: E402
from window_play_test import BINARY, Screen, Window, plan_strokes  # noqa: E402


class GiftWindow(Window):
    """The game in a window at `level`, the gift due at its win."""

    def __init__(self, screen, level, data, balls):
        with Game(binary=BINARY, data_dir=data, scene="MAINMENU") as g:
            g.request("save_set", record={"levelspassed": 4})
        super().__init__(screen, level, data, balls)


@unittest.skipUnless(shutil.which("Xvfb") and shutil.which("xdotool"), "needs Xvfb and xdotool")
class GiftInAWindow(unittest.TestCase):
    def test_the_window_gone_on_the_gift_keeps_the_win(self):
        five, six = plan_strokes(5), plan_strokes(6)
        for how in (signal.SIGTERM, signal.SIGKILL):
            with self.subTest(signal=how.name):
                data = tempfile.mkdtemp(prefix="tintrail-gift-")
                try:
                    with Screen() as screen:
                        w = GiftWindow(screen, 5, data, len(five))
                        try:
                            for s in five:
                                w.drag(s)
                            r = w.wait_record(lambda r: r["temp_level"] == 6)
                            self.assertEqual((r["temp_level"], r["current_level"], r["levelspassed"]), (6, 6, 4))
                            time.sleep(1.0)  # the gift is up
                        finally:
                            w.proc.send_signal(how)
                            w.proc.wait(10)
                        self.assertEqual(w.record()["temp_level"], 6)
                        # Opened again: level 6, and its win offers the gift again.
                        w = Window(screen, 6, data, len(six))
                        try:
                            for s in six:
                                w.drag(s)
                            r = w.wait_record(lambda r: r["temp_level"] == 7)
                            self.assertEqual((r["temp_level"], r["current_level"], r["levelspassed"]), (7, 7, 4))
                        finally:
                            w.close()
                finally:
                    shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
