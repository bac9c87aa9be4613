"""Makes docs/screenshots/win.png, fail.png and gift.png headless through
the automation driver (not a test; run by hand after changing the level
scene's layout):

    PYTHONPATH=tools python3 tests/level_ui/make_screenshots.py build/tintrail docs/screenshots
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver import Game  # noqa: E402
from play_helpers import UI, solve_level, wait_for_panel  # noqa: E402


def main(binary, out):
    os.makedirs(out, exist_ok=True)
    shot = lambda g, name: g.request("screenshot", path=os.path.abspath(os.path.join(out, name)))
    with Game(binary=binary, scene="LEVEL_PLAY", seed=3, extra=["--size", "1080x1920"]) as g:
        solve_level(g)
        wait_for_panel(g, "CompletePanel")
        g.advance(0.6)
        shot(g, "win.png")
        g.press(component=UI, operation="NextLevel")
        solve_level(g, via={"Blue": (0, -0.5), "Yellow": (0, -0.5)})
        wait_for_panel(g, "FailPanel")
        shot(g, "fail.png")
        g.press(component=UI, operation="SkipLevel")
        for _ in range(2):  # the skip was a restart too: the gift comes at the fourth
            solve_level(g)
            wait_for_panel(g, "CompletePanel")
            g.press(component=UI, operation="NextLevel")
        solve_level(g)
        wait_for_panel(g, "GiftPanel")
        shot(g, "gift.png")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else None, sys.argv[2] if len(sys.argv) > 2 else "docs/screenshots")
