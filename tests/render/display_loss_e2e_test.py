"""The X server going away under a running window: the game says so in one
line of its own and exits 2 (no window or display), not through Xlib's
handler with exit 1; the save on disk is as it was."""
import os
import shutil
import subprocess
import tempfile
import unittest

from driver import Game
from xscreen import Screen

BINARY = os.environ.get("TINTRAIL_BINARY", "build/tintrail")
NO_DISPLAY = 2


@unittest.skipUnless(shutil.which("Xvfb"), "needs Xvfb")
class DisplayLoss(unittest.TestCase):
    def test_the_x_server_going_away_ends_the_game_with_its_own_line_and_code(self):
        with tempfile.TemporaryDirectory(prefix="tintrail-xgone-") as d:
            # Progress to keep: two levels won.
            won = subprocess.run([BINARY, "--headless", "--autoplay", "--levels", "1-2", "--data-dir", d],
                                 capture_output=True, text=True, timeout=120)
            self.assertEqual(won.returncode, 0, won.stderr[-2000:])
            with open(os.path.join(d, "player.dat"), "rb") as f:
                saved = f.read()
            # An X server of its own, answering clients before the game starts.
            screen = Screen(size="540x960x24").__enter__()
            try:
                # The driver answers once the window is up and the menu runs.
                game = Game(data_dir=d, scene="MAINMENU", window=True, env=screen.env())
                game.state()
            finally:
                screen.kill()
            game.proc.wait(timeout=60)  # its input stays open: only the lost display ends it
            err = game.proc.stderr.read()
            game.close()
            self.assertEqual(game.proc.returncode, NO_DISPLAY, err[-2000:])
            ours = [l for l in err.splitlines() if "display went away" in l]
            self.assertEqual(len(ours), 1, err[-2000:])
            self.assertTrue(ours[0].startswith("tintrail: "), ours)
            self.assertNotIn("XIO", err)
            with open(os.path.join(d, "player.dat"), "rb") as f:
                self.assertEqual(f.read(), saved, "the save stays as it was")


if __name__ == "__main__":
    unittest.main()
