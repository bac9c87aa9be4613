"""Makes docs/screenshots/ad_banner.png (the level scene with its strip
banner) and ad_rewarded.png (a rewarded
video on show) headless through the automation driver (not a test; run by
hand after changing how ads are drawn):

    PYTHONPATH=tools python3 tests/ads/make_screenshots.py build/tintrail docs/screenshots
"""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "level_ui"))
os.environ.setdefault("TINTRAIL_SOURCE", os.path.join(HERE, "..", ".."))
from ads_e2e_test import content_with_controller  # noqa: E402
from driver import Game  # noqa: E402
from play_helpers import UI, solve_level, wait_for_panel  # noqa: E402


def main(binary, out):
    os.makedirs(out, exist_ok=True)
    shot = lambda g, name: g.request("screenshot", path=os.path.abspath(os.path.join(out, name)))
    with tempfile.TemporaryDirectory(prefix="tintrail-shots-") as tmp:
        content, _ = content_with_controller(tmp)
        with Game(binary=binary, scene="LEVEL_PLAY", seed=3, extra=["--size", "1080x1920", "--content", content]) as g:
            g.advance(1.5)
            shot(g, "ad_banner.png")
            solve_level(g)
            wait_for_panel(g, "CompletePanel")
            g.request("ads_finish", watched=False)  # the interstitial
            g.press(component=UI, operation="ShowRewardedVideo", arg=0)
            g.advance(3.0)
            shot(g, "ad_rewarded.png")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else None, sys.argv[2] if len(sys.argv) > 2 else "docs/screenshots")
