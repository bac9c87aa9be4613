"""The X server going away under a running window: the game says so in one
line of its own and exits 2 (no window or display), not through Xlib's
handler with exit 1; the save on disk is as it was."""
import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from driver import Game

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
            # An X server of its own; -displayfd picks a free display number.
            r, w = os.pipe()
            xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "540x960x24", "-nolisten", "tcp"],
                                    pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(w)
            try:
                display = os.read(r, 64).decode().strip()
                os.close(r)
                env = dict(os.environ, DISPLAY=":" + display)
                # Ready when it answers a client (a loaded machine can be slow to let one in).
                for _ in range(100):
                    if shutil.which("xdotool") is None or subprocess.run(
                            ["xdotool", "getdisplaygeometry"], env=env, capture_output=True).returncode == 0:
                        break
                    time.sleep(0.1)
                # The driver answers once the window is up and the menu runs.
                game = Game(data_dir=d, scene="MAINMENU", window=True, env=env)
                game.state()
            finally:
                xvfb.send_signal(signal.SIGKILL)
                xvfb.wait()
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
