#!/usr/bin/env python3
"""Headless screenshots of the menu scenes for docs/screenshots/.

Usage: python3 tools/scenes/menu_screenshots.py [--binary build/tintrail] [--size 540x960]
"""
import argparse
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
from driver import Game  # noqa: E402

OUT = os.path.join(ROOT, "docs", "screenshots")


def shot(g, name):
    path = os.path.join(OUT, name)
    g.request("screenshot", path=path)
    print("wrote", os.path.relpath(path, ROOT))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "tintrail"))
    ap.add_argument("--size", default="540x960")
    o = ap.parse_args()
    os.makedirs(OUT, exist_ok=True)
    extra = ["--size", o.size]
    with tempfile.TemporaryDirectory() as data:
        with Game(binary=o.binary, data_dir=data, extra=extra) as g:
            g.advance(2.5)
            shot(g, "splash.png")
            g.advance(3.0)
            g.advance(1.5)
            shot(g, "menu.png")
            g.press(component="Shop", operation="OpenShop")
            g.press(path="/Canvas/ShopPanel/Frame/Scroll/Content/Item 2/Select")  # not owned: no change
            shot(g, "skins.png")
            g.press(component="Shop", operation="CloseShop")
            g.press(component="UiMenu", operation="Play")
            g.advance(7.5)
            shot(g, "levels.png")
        with Game(binary=o.binary, data_dir=data, scene="SHOP", extra=extra) as g:
            g.advance(1.0)
            shot(g, "shop.png")


if __name__ == "__main__":
    main()
