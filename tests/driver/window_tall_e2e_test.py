"""The window taller than 9:16 under a virtual display: around the game area
the scene's background goes on to the window's edges, so the top and bottom
rows of what the window shows are the scene's, never black bars."""
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tools"))
sys.path.insert(0, os.path.join(SOURCE, "tools", "assets"))
from driver import Game, default_binary  # noqa: E402
from png import read_png  # noqa: E402


def black_rows(path):
    """Indexes of the rows that are black from edge to edge."""
    w, h, rgba = read_png(path)
    out = []
    for y in range(h):
        row = rgba[y * w * 4:(y + 1) * w * 4]
        if all(row[i] < 8 and row[i + 1] < 8 and row[i + 2] < 8 for i in range(0, len(row), 4)):
            out.append(y)
    return h, out


XSCREEN = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "xscreen.py"))


@unittest.skipUnless(shutil.which("Xvfb"), "needs Xvfb")
class TallWindow(unittest.TestCase):
    def test_menu_and_level_fill_the_window(self):
        with tempfile.TemporaryDirectory(prefix="tintrail-tall-") as d:
            # The window on a virtual display of its own.
            wrapper = os.path.join(d, "on-xvfb")
            with open(wrapper, "w") as f:
                f.write(f'#!/bin/sh\nexec "{sys.executable}" "{XSCREEN}" "{os.path.abspath(default_binary())}" "$@"\n')
            os.chmod(wrapper, 0o755)
            for scene in ("MAINMENU", "LEVEL_PLAY"):
                shot = os.path.join(d, scene + ".png")
                # 540 x 1170 is a phone's 9:19.5; the game area is 540 x 960.
                with Game(binary=wrapper, window=True, scene=scene, data_dir=os.path.join(d, scene),
                          extra=["--size", "540x1170"]) as game:
                    game.step(30)
                    game.request("screenshot", path=shot)
                h, black = black_rows(shot)
                self.assertEqual(h, 1170, scene)
                self.assertEqual(black, [], f"{scene}: black rows {black[:5]}...")

if __name__ == "__main__":
    unittest.main()
