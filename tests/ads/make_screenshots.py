"""Makes docs/screenshots/ad_banner.png (the main menu with its strip banner
and the more-games box), ad_box_banner.png (level selection's box banner
while it loads) and ad_rewarded.png (a coin-shop video on show) headless
through the automation driver (not a test; run by hand after changing how
ads are drawn):

    PYTHONPATH=tools python3 tests/ads/make_screenshots.py build/tintrail docs/screenshots
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from driver import Game  # noqa: E402


def main(binary, out):
    os.makedirs(out, exist_ok=True)
    shot = lambda g, name: g.request("screenshot", path=os.path.abspath(os.path.join(out, name)))
    with Game(binary=binary, seed=3, extra=["--size", "1080x1920"]) as g:
        g.advance(6.5)  # splash, then the main menu slides in
        shot(g, "ad_banner.png")
        g.press(component="UiMenu", operation="Play")
        g.advance(1.0)
        shot(g, "ad_box_banner.png")
        g.advance(6.5)  # the loading cover goes
        g.press(component="LevelSelection", operation="Menu")
        g.advance(1.5)
        g.press(component="UiMenu", operation="GoToShop")
        g.advance(1.5)
        g.press(component="ShopManager", operation="ShowRewardedVideo", arg=250)
        g.advance(3.0)
        shot(g, "ad_rewarded.png")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else None, sys.argv[2] if len(sys.argv) > 2 else "docs/screenshots")
