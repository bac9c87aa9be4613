#!/usr/bin/env python3
"""Remakes every screenshot in docs/screenshots/, headless through the
automation driver, playing as a player does from the splash (so the ad
controller of the run exists and every scene shows its banner).

Usage: python3 tools/screenshots/make_all.py [--binary build/tintrail] [--out docs/screenshots] [--size 540x960]

Run it after changing anything drawn (scenes, sprites, the UI, the ads
stand-in); it writes splash, menu, skins, levels, shop, level, win, fail,
gift, turn, contact, demo, ad_banner, ad_box_banner, ad_rewarded, hint, levels-progress,
ending, daily, generated, endless and one level of each pack of the pieces (pieces-*). The
browser's (web-*.png, the share text among them) come from the browser tests (docs/web.md).
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.join(ROOT, "tests", "level_ui"))
from driver import Game  # noqa: E402
from play_helpers import (UI, balls_in_turn_order, open_level, solve_level, spots_by_colour, start_at, straight,  # noqa: E402
                          via, wait_for_panel)


class Shots:
    def __init__(self, binary, out, size):
        self.binary, self.out, self.size = binary, out, size
        os.makedirs(out, exist_ok=True)

    def game(self, data, extra_args=(), **how):
        return Game(binary=self.binary, data_dir=data, seed=3, extra=["--size", self.size, *extra_args], **how)

    def shot(self, g, name):
        path = os.path.abspath(os.path.join(self.out, name))
        g.request("screenshot", path=path)
        print("wrote", os.path.relpath(path, ROOT))


def close_ad(g):
    """Lets a full-screen ad come up and closes it, as a player does."""
    g.step(3)
    if g.request("ads")["showing"]:
        g.request("ads_finish", watched=False)
        g.step(2)


def menus_and_ads(s, data):
    with s.game(data) as g:
        g.advance(2.5)
        s.shot(g, "splash.png")
        g.advance(4.0)  # the menu, its buttons slid in and its strip banner loaded
        s.shot(g, "menu.png")
        s.shot(g, "ad_banner.png")
        g.press(component="Shop", operation="OpenShop")
        g.advance(0.3)
        s.shot(g, "skins.png")
        g.press(component="Shop", operation="CloseShop")
        g.press(component="UiMenu", operation="Play")
        g.press(component="PackList", operation="Open", arg=0)  # the first pack
        g.advance(1.0)
        s.shot(g, "ad_box_banner.png")  # the box banner over the loading cover
        g.advance(7.0)  # the cover gone and the strip loaded in its place
        s.shot(g, "levels.png")
        g.press(component="LevelSelection", operation="Menu")  # to the pack list
        g.advance(0.3)
        g.press(component="PackList", operation="Menu")
        g.advance(1.5)
        g.press(component="UiMenu", operation="GoToShop")
        g.advance(1.5)
        s.shot(g, "shop.png")
        g.press(component="ShopManager", operation="ShowRewardedVideo", arg=250)
        g.advance(3.0)
        s.shot(g, "ad_rewarded.png")


def level_panels(s, data):
    with s.game(data) as g:
        g.advance(6.5)
        open_level(g, cover=7.5)
        solve_level(g)
        wait_for_panel(g, "CompletePanel")
        close_ad(g)
        s.shot(g, "win.png")
        g.press(component=UI, operation="NextLevel")
        g.advance(1.0)
        solve_level(g, via={"Blue": (0, -0.5), "Yellow": (0, -0.5)})
        wait_for_panel(g, "FailPanel")
        close_ad(g)
        s.shot(g, "fail.png")
        g.press(component=UI, operation="SkipLevel")
        g.advance(1.0)
        for _ in range(2):  # the replay was a restart too: the gift comes after the fourth
            solve_level(g)
            wait_for_panel(g, "CompletePanel")
            close_ad(g)
            g.press(component=UI, operation="NextLevel")
            g.advance(1.0)
        solve_level(g)
        wait_for_panel(g, "GiftPanel")
        s.shot(g, "gift.png")


def level_from_the_menu(s, data, level):
    """A game on a save that has reached `level`, played from the splash
    through the menu and the level selection into that level."""
    with s.game(data) as g:
        g.request("save_set", record={"temp_level": level, "current_level": level, "levelspassed": 1})
    g = s.game(data)
    g.advance(6.5)
    open_level(g, level, cover=7.5)
    return g


def level_drawing(s, data):
    """A level of three balls: two paths drawn, the third being drawn."""
    with level_from_the_menu(s, data, 6) as g:
        g.advance(0.6)
        spots = spots_by_colour(g)
        balls = balls_in_turn_order(g)
        for _, pos, colour in balls[:-1]:
            g.drag(straight(pos, spots[colour]), then=2)
        _, pos, colour = balls[-1]
        pts = straight(pos, spots[colour])
        half = pts[:max(2, len(pts) // 2)]
        g.request("touch", phase="down", at=list(half[0]), space="world")
        for p in half[1:]:
            g.request("touch", phase="move", at=list(p), space="world")
        s.shot(g, "level.png")


def level_marks(s, data):
    """Level 5: the mark of the ball whose turn it is, then two balls that
    met, ringed, under the fail panel."""
    with level_from_the_menu(s, data, 5) as g:
        g.press(component=UI, operation="Pause")  # pausing ends the tutorial's hints
        g.advance(0.6)
        g.press(component=UI, operation="Resume")
        g.advance(0.6)
        spots = spots_by_colour(g)
        (_, red, _), (_, blue, _), (_, yellow, _) = balls_in_turn_order(g)
        g.drag(straight(red, spots["Red"]), then=2)
        g.advance(0.45)  # two rings of the pulse out at once
        s.shot(g, "turn.png")
        # Blue and Yellow head for each other first, low on the board.
        meet = ((blue[0] + yellow[0]) / 2, blue[1])
        g.drag(via(blue, [meet], spots["Blue"]), then=2)
        g.drag(via(yellow, [meet], spots["Yellow"]), then=2)
        wait_for_panel(g, "FailPanel")
        close_ad(g)
        s.shot(g, "contact.png")


def hint_route(g):
    """The hint's trail once its planner (a thread of its own) has it."""
    for _ in range(5000):
        r = g.field("/LevelHint", "LevelHint", "route")
        if r:
            return r
        g.step(1)
        time.sleep(0.002)
    raise RuntimeError("no hint trail")


def pay_hint(g):
    g.press(component="LevelHint", operation="ShowHint")
    g.step(1)
    g.request("ads_finish", watched=True)  # the rewarded video, watched to the end
    g.step(1)


def hint_and_progress(s, data):
    """Level 24 by its hint: two balls drawn along their trails, the third's
    trail on show while its stroke is half drawn; then the level selection
    with levels 1-13 won through the game by the level bot: 1-4 by their
    hints (no star for the hint), 5-13 by its plans (all three stars)."""
    with level_from_the_menu(s, data, 24) as g:
        pay_hint(g)
        for _ in range(2):
            g.drag(hint_route(g), space="world", then=2)
        r = hint_route(g)
        g.request("touch", phase="down", at=r[0], space="world")
        for p in r[1:len(r) // 2]:
            g.request("touch", phase="move", at=p, space="world")
        s.shot(g, "hint.png")
    played = os.path.join(data, "played")  # a fresh save, not the one that reached level 24
    for how in (["--hints", "0", "--levels", "1-4"], ["--levels", "5-13"]):
        subprocess.run([s.binary, "--headless", "--autoplay", "--seed", "3", "--data-dir", played, *how],
                       check=True, capture_output=True, timeout=600)
    with s.game(played) as g:
        g.advance(6.5)
        g.press(component="UiMenu", operation="Play")
        g.press(component="PackList", operation="Open", arg=0)  # the first pack
        g.advance(7.5)
        s.shot(g, "levels-progress.png")
        g.press(component="LevelSelection", operation="Menu")
        g.advance(0.5)
        s.shot(g, "packs.png")


def ending(s, data):
    """The last level won by its hints: the ending with the totals."""
    with level_from_the_menu(s, data, 49) as g:
        pay_hint(g)
        for _ in g.field("/LineControlManager", "LineControlManager", "cars"):
            g.drag(hint_route(g), space="world", then=2)
        wait_for_panel(g, "EndingPanel")
        close_ad(g)
        s.shot(g, "ending.png")


DAILY_CLOCK = 1800446400  # 2027-01-20 12:00 UTC


def generated(s, data):
    """The daily calendar with two days won (the bot plays their dailies on
    their days), and a generated level opened by its code."""
    import calendar
    import datetime
    sys.path.insert(0, os.path.join(ROOT, "tests", "generator"))
    from generated_e2e_test import code  # noqa: E402
    for day in (18, 19):
        date = datetime.date(2027, 1, day)
        n = (date - datetime.date(1970, 1, 1)).days
        band = [2, 2, 3, 3, 4, 4, 5][date.weekday()]
        subprocess.run([s.binary, "--headless", "--autoplay", "--code", code(band, 0x80000000 | n), "--data-dir", data,
                        "--clock", str(calendar.timegm((2027, 1, day, 12, 0, 0)))], check=True, capture_output=True)
    with s.game(data, scene="MAINMENU", extra_args=["--clock", str(DAILY_CLOCK)]) as g:
        g.advance(1.5)
        g.press(component="DailyCalendar", operation="Open")
        g.advance(0.8)
        s.shot(g, "daily.png")
    with s.game(data, extra_args=["--code", code(4, 2027)]) as g:
        g.advance(1.0)
        s.shot(g, "generated.png")


def endless(s, data):
    """The endless run after three first-try wins (the bot's): its fourth
    level, at band 4, the first red path drawn; then the pack list with the run's
    standing."""
    subprocess.run([s.binary, "--headless", "--autoplay", "--endless", "--levels", "1-3", "--data-dir", data],
                   check=True, capture_output=True)
    with s.game(data, extra_args=["--endless"]) as g:
        g.advance(0.6)
        spots = spots_by_colour(g)
        _, pos, colour = balls_in_turn_order(g)[0]
        g.drag(straight(pos, spots[colour]), then=2)
        g.advance(0.3)
        s.shot(g, "endless.png")


def demo(s, data):
    with s.game(data, scene="demo") as g:
        g.step(5)
        g.press(component="PanelOpener", operation="Open")
        g.advance(0.7)
        s.shot(g, "demo.png")


# A level of each pack of the pieces, shown where level 2 would be (past the
# drawing lesson), a second into its drive so the sweepers are on their way.
PIECE_SHOTS = [("walls", 20, "pieces-walls.png"), ("sweepers", 15, "pieces-sweepers.png"),
               ("mud_boost", 22, "pieces-mud-boost.png"), ("gates", 24, "pieces-gates.png")]


def pieces(s, data):
    for pack, n, name in PIECE_SHOTS:
        content = os.path.join(data, "content-" + pack)
        shutil.copytree(os.path.join(ROOT, "content"), content)
        shutil.copy(os.path.join(ROOT, "content", "levels", pack, "level_%02d.json" % n),
                    os.path.join(content, "levels", "level_02.json"))
        os.remove(os.path.join(content, "level_plans.json"))
        folder = os.path.join(data, pack)
        os.makedirs(folder)
        with start_at(2, folder, binary=s.binary, extra=["--size", s.size, "--content", content]) as g:
            g.advance(1.0)
            s.shot(g, name)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "tintrail"))
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots"))
    ap.add_argument("--size", default="540x960")
    o = ap.parse_args()
    s = Shots(o.binary, o.out, o.size)
    for make in (menus_and_ads, level_panels, level_drawing, level_marks, hint_and_progress, ending, generated, endless, demo, pieces):
        with tempfile.TemporaryDirectory(prefix="tintrail-shots-") as data:
            make(s, data)


if __name__ == "__main__":
    main()
