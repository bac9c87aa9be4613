#!/usr/bin/env python3
"""Write the menu scenes: splash, main menu with the skin shop, level selection, coin shop.

Usage: python3 tools/scenes/menu_scenes.py [--root DIR]

Writes content/scenes/{splash,main_menu,level_selection,shop}.json. The layouts
are code so that the level buttons (one per level file), the panels and the shop item stay
consistent; the output is the same on every run.
"""
import argparse
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "content", "scenes")

INK = "#23264A"
WHITE = "#FFFFFF"
GREEN = "#3DBE6E"
ORANGE = "#F29B38"
BLUE = "#5A8CF0"
RED = "#E5534B"
GOLD = "#FFC83D"
GREY = "#9AA3B5"
TEAL = "#39B5C8"
DIM = "#0B0F1CB0"
BG = "#3B4FA0"

SKIN_PRICES = [0, 3, 20, 40, 80, 120, 200, 300]

# -- what the banners cover ------------------------------------------------------
# The viewport is always 9:16 and 360 points wide, so one point is 3 canvas
# units (the canvas is 1080 x 1920). The strip banner is 50 points high at the
# bottom; the box banner 300 x 250 points at the top. Buttons and dialog
# titles keep MARGIN clear of the banner their scene shows.
POINT = 1080 / 360
STRIP_TOP = 50 * POINT    # 150: the strip covers y 0 .. 150 from the bottom
BOX_BOTTOM = 250 * POINT  # 750: the box covers the top 750
MARGIN = 40


def above_strip(height):
    """The anchored y (from the bottom) of something `height` high that clears the strip."""
    return STRIP_TOP + MARGIN + height / 2

# -- building blocks -----------------------------------------------------------


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5), amax=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(amax or anchor),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def full(inset=0):
    return rect((0, 0), (-2 * inset, -2 * inset), amax=(1, 1))


def image(sprite=None, color=WHITE, **more):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    c.update(more)
    return c


def text(s, size=56, color=WHITE, bold=True, align="center", wrap=False, fit=False):
    t = {"type": "Text", "text": s, "fontSize": size, "color": color, "bold": bold, "alignment": align}
    if wrap:
        t["wrap"] = True
    if fit:  # shrinks to fit its rectangle, down to 60 % of its size
        t["bestFit"] = True
        t["minFontSize"] = round(size * 0.6)
    return t


def click(target, component, op, arg=None):
    b = {"target": target, "component": component, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def button(*bindings, interactable=True):
    return {"type": "Button", "interactable": interactable, "onClick": list(bindings)}


def node(name, *components, children=(), active=True, scale=None):
    o = {"name": name, "components": list(components)}
    if not active:
        o["active"] = False
    if scale is not None:
        o["scale"] = scale
    if children:
        o["children"] = list(children)
    return o


def pill(name, label, colour, binding, anchor=(0.5, 0.5), size=(640, 180), pos=(0, 0), pivot=(0.5, 0.5),
         icon=None, font=72):
    kids = []
    end = size[1] * 0.3  # the pill's round ends stay free of the label
    if icon:
        kids.append(node("Icon", rect((0, 0.5), (size[1] * 0.5, size[1] * 0.5), (size[1] * 0.55, 6)),
                         image("sprites/ui/icons/%s.png" % icon)))
        kids.append(node("Label", rect((0, 0), (-size[1] * 0.8 - end, -10), (size[1] * 0.4 - end / 2, 6), amax=(1, 1)),
                         text(label, font, fit=True)))
    else:
        kids.append(node("Label", rect((0, 0), (-2 * end, -10), (0, 6), amax=(1, 1)), text(label, font, fit=True)))
    return node(name, rect(anchor, size, pos, pivot), image("sprites/ui/button.png", colour), button(binding),
                children=kids)


def round_button(name, icon, colour, binding, anchor, size=150, pos=(0, 0), active=True):
    return node(name, rect(anchor, (size, size), pos), image("sprites/ui/round_button.png", colour), button(binding),
                children=[node("Icon", rect((0.5, 0.5), (size * 0.55, size * 0.55), (0, 4)),
                               image("sprites/ui/icons/%s.png" % icon))], active=active)


def popup(name, size, children):
    """A panel placed hidden with alpha 0 and its frame (first child) at scale 0."""
    return node(name, full(), {"type": "CanvasGroup", "alpha": 0}, image(None, DIM),
                children=[node("Frame", rect((0.5, 0.5), size), image("sprites/ui/panel.png"),
                               children=children)], active=False)


def hidden_popup(name, size, children):
    p = popup(name, size, children)
    p["children"][0]["scale"] = 0
    return p


QUIT_TITLE = "Quit Tintrail?"
QUIT_MESSAGE = "Your progress is saved."
QUIT_YES, QUIT_NO = "QUIT", "STAY"


def quit_panel(target, component):
    """The quit confirmation of every scene; its frame sits low enough that
    its title clears the box banner of the level selection's loading cover."""
    p = hidden_popup("ExitPanel", (860, 560), [
        node("Title", rect((0.5, 1), (760, 120), (0, -110)), text(QUIT_TITLE, 76, INK, fit=True)),
        node("Message", rect((0.5, 1), (760, 90), (0, -215)), text(QUIT_MESSAGE, 46, "#5B6275", False, fit=True)),
        pill("Yes", QUIT_YES, RED, click(target, component, "Quit"), (0.5, 0), (330, 140), (-180, 120), font=60),
        pill("No", QUIT_NO, GREEN, click(target, component, "NoQuit"), (0.5, 0), (330, 140), (180, 120), font=60),
    ])
    frame = p["children"][0]["components"][0]
    top_from_top = 960 - (QUIT_FRAME_Y + 280)
    assert top_from_top + 110 - 60 >= BOX_BOTTOM + MARGIN, "the quit title must clear the box banner"
    frame["anchoredPosition"] = [0, QUIT_FRAME_Y]
    return p


QUIT_FRAME_Y = -150


def coin_box(name, anchor, pos, pivot=(0.5, 0.5), width=340):
    return node(name, rect(anchor, (width, 110), pos, pivot), image("sprites/ui/button.png", "#1C2333C0"),
                children=[
                    node("Icon", rect((0, 0.5), (84, 84), (62, 4)), image("sprites/ui/icons/coin.png", GOLD)),
                    node("Coins", rect((0, 0), (-120, 0), (40, 4), amax=(1, 1)), text("0", 60)),
                ])


def camera(colour=BG):
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 9.6, "backgroundColor": colour}]}


def sfx_manager():
    """The game's sound manager (a template shared with the level scene); the
    first one of a run survives, later copies go."""
    return {"prefab": "prefabs/sfx_manager.json"}


def save_notice():
    """The note shown when progress cannot be saved (a template shared with
    the level scene); like the sound manager, the first one survives."""
    return {"prefab": "prefabs/save_notice.json"}


def background():
    return node("Background", full(), image("sprites/ui/splash_bg.png", raycastTarget=False))


def write(name, scene):
    path = os.path.join(SCENES, name)
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    print("wrote", path)


# -- splash --------------------------------------------------------------------


def splash():
    canvas = node("Canvas", {"type": "Canvas"}, children=[
        background(),
        node("Title", rect((0.5, 0.66), (960, 360)), image("sprites/ui/title.png")),
        node("Tagline", rect((0.5, 0.53), (900, 90)), text("Draw the trail. Park every ball.", 50)),
        node("Loading", rect((0.5, 0.125), (720, 80)), text("Loading...", 52)),
        node("Bar", rect((0.5, 0.075), (760, 96)), image("sprites/ui/bar_back.png"), children=[
            node("Fill", full(), image("sprites/ui/bar_fill.png", GOLD, filled=True, fillAmount=0)),
        ]),
    ])
    return {"name": "SPLASH", "objects": [
        camera(), sfx_manager(), save_notice(), canvas,
        # The ad controller of the whole run: created here, it survives loads.
        {"prefab": "prefabs/ad_controller.json"},
        node("GameLoader", {"type": "GameLoader", "fillbar": "/Canvas/Bar/Fill"}),
    ]}


# -- main menu and skin shop ----------------------------------------------------


def shop_item_template():
    """Child 0 select (the skin picture), 1 buy, 2 price (text under it), 3 state text.
    The row itself is a button too: a tap anywhere on an owned skin's row selects it."""
    return node("Item", rect((0.5, 1), (860, 200)), image("sprites/ui/item_box.png"), button(), children=[
        node("Select", rect((0, 0.5), (170, 170), (115, 0)), image(None), button()),
        node("Buy", rect((1, 0.5), (220, 120), (-140, 0)), image("sprites/ui/button.png", GREEN), button(),
             children=[node("Label", full(), text("BUY", 56))]),
        node("Price", rect((0.5, 0.5), (250, 110), (-20, 0)), image("sprites/ui/button.png", "#EEF1F6"),
             button(), children=[
                 node("Text", rect((0, 0), (-90, 0), (40, 4), amax=(1, 1)), text("0", 58, INK)),
                 node("Coin", rect((0, 0.5), (70, 70), (52, 4)), image("sprites/ui/icons/coin.png", "#E0A100")),
             ]),
        node("State", rect((1, 0.5), (420, 100), (-240, 0)), text("PURCHASED", 52, "#2E9E5B"), active=False),
    ])


def skin_shop_panel():
    return node("ShopPanel", full(), image(None, DIM), active=False, children=[
        node("Frame", rect((0.5, 0.5), (980, 1560), (0, -20)), image("sprites/ui/panel.png"), children=[
            node("Header", rect((0.5, 1), (700, 120), (0, -95)), text("BALL SKINS", 84, INK)),
            coin_box("CoinBox", (0, 1), (70, -215), (0, 0.5), 320),
            pill("GetCoins", "GET COINS", ORANGE, click("/Shop", "Shop", "buyCoins"), (1, 1), (380, 120),
                 (-70, -215), (1, 0.5), icon="video", font=46),
            # Clear of the panel's rim at the bottom, under the coin box at the top.
            node("Scroll", rect((0.5, 0), (900, 1170), (0, 90), (0.5, 0)), image(None, "#00000000"),
                 {"type": "ScrollRect", "spacing": 24, "paddingTop": 10, "paddingBottom": 10},
                 children=[node("Content", rect((0.5, 1), (0, 0)))]),
        ]),
        round_button("Close", "close", RED, click("/Shop", "Shop", "CloseShop"), (0.5, 0.5), 130, (430, 745)),
    ])


def main_menu():
    c = "/Canvas"
    menu = lambda op: click("/Menu", "UiMenu", op)  # noqa: E731
    canvas = node("Canvas", {"type": "Canvas"}, children=[
        background(),
        node("CoinBox", rect((0, 1), (340, 110), (40, -60), (0, 1)), image("sprites/ui/button.png", "#1C2333C0"),
             children=[
                 node("Icon", rect((0, 0.5), (84, 84), (62, 4)), image("sprites/ui/icons/coin.png", GOLD)),
                 # Between the coin and the video button.
                 node("Coins", rect((0, 0), (-212, 0), (2, 4), amax=(1, 1)), text("0", 60)),
                 round_button("More", "video", ORANGE, menu("GoToShop"), (1, 0.5), 96, (-52, 2)),
             ]),
        round_button("SoundOn", "sound_on", GREEN, menu("SoundON"), (1, 1), 130, (-105, -115)),
        round_button("SoundOff", "sound_off", GREY, menu("SoundOFF"), (1, 1), 130, (-105, -115), active=False),
        # Beside it, the vibration switch (VibrationSwitch on /Menu).
        round_button("VibrationOn", "vibration_on", GREEN, click("/Menu", "VibrationSwitch", "TurnOff"), (1, 1), 130,
                     (-255, -115)),
        round_button("VibrationOff", "vibration_off", GREY, click("/Menu", "VibrationSwitch", "TurnOn"), (1, 1), 130,
                     (-255, -115), active=False),
        # Slide-ins: the title's vertical pivot goes to -0.28, the buttons'
        # horizontal pivots to 0.5.
        node("Title", rect((0.5, 1), (940, 352), (0, -760), (0.5, -2.4)), image("sprites/ui/title.png")),
        # The column sits clear of the round buttons under it (a finger's
        # width between DAILY and the star and share buttons).
        pill("PlayBtn", "PLAY", GREEN, menu("Play"), (0.5, 0.5), (660, 180), (0, 40), (2.2, 0.5), "play", 84),
        pill("ShopBtn", "SKINS", ORANGE, click("/Shop", "Shop", "OpenShop"), (0.5, 0.5), (660, 150), (0, -150),
             (-1.2, 0.5), "shop", 68),
        pill("MoreGamesBtn", "MORE GAMES", BLUE, menu("MoreGames"), (0.5, 0.5), (660, 150), (0, -315), (2.2, 0.5),
             "levels", 58),
        pill("DailyBtn", "DAILY", TEAL, click("/Daily", "DailyCalendar", "Open"), (0.5, 0.5), (560, 150), (0, -480),
             icon="star", font=68),
        {"prefab": "prefabs/more_games_box.json"},  # addresses from settings.json
        round_button("RateBtn", "star", GOLD, menu("RateUS"), (0.5, 0), 150, (-120, above_strip(150))),
        round_button("ShareBtn", "share", TEAL, menu("Share"), (0.5, 0), 150, (120, above_strip(150))),
        skin_shop_panel(),
        hidden_popup("RatePanel", (880, 720), [
            node("Title", rect((0.5, 1), (800, 120), (0, -100)), text("Enjoying Tintrail?", 72, INK)),
            node("Message", rect((0.5, 1), (800, 90), (0, -200)),
                 text("Tell us with a rating in the store.", 44, "#5B6275", False)),
            node("Stars", rect((0.5, 1), (600, 110), (0, -300)), children=[
                node("Star%d" % i, rect((0.5, 0.5), (100, 100), ((i - 2) * 115, 0)),
                     image("sprites/ui/icons/star.png", GOLD)) for i in range(5)]),
            pill("Yes", "RATE NOW", GREEN, menu("RateYES"), (0.5, 0), (560, 130), (0, 250), font=58),
            pill("Later", "LATER", BLUE, menu("RateLater"), (0.5, 0), (330, 120), (-180, 95), font=52),
            pill("No", "NO, THANKS", GREY, menu("RateNO"), (0.5, 0), (330, 120), (180, 95), font=44),
        ]),
        hidden_popup("NoCoinsPanel", (860, 600), [
            node("Title", rect((0.5, 1), (780, 120), (0, -100)), text("Not enough coins", 72, INK)),
            node("Message", rect((0.5, 1), (760, 150), (0, -230)),
                 text("Collect coins in the levels or watch a video in the coin shop.", 42, "#5B6275", False,
                      wrap=True, fit=True)),
            pill("Shop", "GET COINS", ORANGE, menu("GoToShop"), (0.5, 0), (330, 130), (-180, 110), font=48),
            pill("Ok", "OK", GREEN, menu("NoThanks"), (0.5, 0), (330, 130), (180, 110), font=58),
        ]),
        daily_panel(),
        quit_panel("/Menu", "UiMenu"),
    ])
    items = [{"Image": "sprites/skins/skin%d_icon.png" % k, "Price": p, "IsPurchased": False}
             for k, p in enumerate(SKIN_PRICES)]
    shop = {"type": "Shop", "ShopItemsList": items, "ItemTemplate": shop_item_template(),
            "shopPanel": c + "/ShopPanel", "nocoins_panel": c + "/NoCoinsPanel",
            "ShopScrollView": c + "/ShopPanel/Frame/Scroll/Content",
            "txt_coins": c + "/ShopPanel/Frame/CoinBox/Coins", "txt_coins_home": c + "/CoinBox/Coins",
            "select_box": "sprites/ui/item_box_selected.png", "normal_box": "sprites/ui/item_box.png"}
    ui = {"type": "UiMenu", "txt_coins": c + "/CoinBox/Coins", "btn_off": c + "/SoundOff", "btn_on": c + "/SoundOn",
          "exit_panel": c + "/ExitPanel", "rate_panel": c + "/RatePanel", "nocoins_panel": c + "/NoCoinsPanel",
          "title": c + "/Title", "play_btn": c + "/PlayBtn", "moregames_btn": c + "/MoreGamesBtn",
          "shop_btn": c + "/ShopBtn"}
    daily = {"type": "DailyCalendar", "panel": c + "/DailyPanel", "month_text": c + "/DailyPanel/Frame/Month",
             "streak_text": c + "/DailyPanel/Frame/Streak", "days": c + "/DailyPanel/Frame/Days"}
    vibration = {"type": "VibrationSwitch", "btn_on": c + "/VibrationOn", "btn_off": c + "/VibrationOff"}
    # The calendar comes before the menu: it takes the back key while it is up,
    # before the menu's quit confirmation reads it.
    return {"name": "MAINMENU", "objects": [camera(), sfx_manager(), save_notice(), canvas, node("Daily", daily),
                                            node("Menu", ui, vibration), node("Shop", shop)]}


def daily_panel():
    """The daily level's calendar: the month, Monday first, six weeks of
    day cells (filled in by DailyCalendar), the streak and today's level."""
    daily = lambda op: click("/Daily", "DailyCalendar", op)  # noqa: E731
    cell_w, cell_h, top = 118, 96, -320
    heads = [node("Head%d" % k, rect((0.5, 1), (cell_w, 60), ((k - 3) * cell_w, top + 40)),
                  text(name, 36, "#5B6275")) for k, name in enumerate(["MO", "TU", "WE", "TH", "FR", "SA", "SU"])]
    # Each cell's ring is shown on today's (DailyCalendar).
    cells = [node("Day%d" % k, rect((0.5, 1), (cell_w, cell_h), ((k % 7 - 3) * cell_w, -(k // 7 + 0.5) * cell_h)),
                  text("", 44, INK), children=[
                      node("Ring", rect((0.5, 0.5), (100, 100), (0, 0)),
                           image("sprites/ui/ring.png", ORANGE, raycastTarget=False), active=False)])
             for k in range(42)]
    return hidden_popup("DailyPanel", (920, 1240), [
        node("Title", rect((0.5, 1), (820, 110), (0, -90)), text("Daily level", 72, INK)),
        node("Month", rect((0.5, 1), (820, 80), (0, -180)), text("", 50, "#5B6275")),
        *heads,
        node("Days", rect((0.5, 1), (cell_w * 7, cell_h * 6), (0, top), (0.5, 1)), children=cells),
        node("Streak", rect((0.5, 0), (820, 80), (0, 290)), text("", 50, INK)),
        pill("Play", "PLAY TODAY", GREEN, daily("PlayToday"), (0.5, 0), (420, 130), (-150, 140), font=52),
        pill("Close", "CLOSE", GREY, daily("Close"), (0.5, 0), (280, 130), (240, 140), font=52),
    ])


# -- level selection -------------------------------------------------------------

# Three pages of up to 20 buttons; the last one ends at the last level file.
LEVEL_COUNT = len([f for f in os.listdir(os.path.join(ROOT, "content", "levels"))
                   if f.startswith("level_") and f.endswith(".json")])
PAGES = [(1, 20), (21, 40), (41, LEVEL_COUNT)]


def star_row(path, size, gap, anchor=(0.5, 0.5), pos=(0, 0), dim=None):
    """Three stars, lit or dim by a StarRow (win, no hint, every coin)."""
    names = ["Star%d" % k for k in range(3)]
    row = {"type": "StarRow", "stars": ["%s/Stars/%s" % (path, k) for k in names]}
    if dim:
        row["dim"] = dim
    return node("Stars", rect(anchor, (gap * 2 + size, size), pos), row,
                children=[node(k, rect((0.5, 0.5), (size, size), ((i - 1) * gap, 0)),
                               image("sprites/ui/icons/star.png", GREY, raycastTarget=False))
                          for i, k in enumerate(names)])


def level_button(n, page_path):
    """Child 0 the open look (with its "Done" check, its "Next" ring and the
    level's best stars under it, shown by the level selection), child 1 the
    locked look; both show the number."""
    col, row = (n - 1) % 20 % 4, (n - 1) % 20 // 4
    x = (col - 1.5) * 225
    y = 430 - row * 225
    path = "%s/Level%d/Open" % (page_path, n)
    return node("Level%d" % n, rect((0.5, 0.5), (190, 190), (x, y)), image("sprites/ui/round_button.png", WHITE),
                button(click("/LevelSelection", "LevelSelection", "Play", n), interactable=False), children=[
                    node("Open", full(), image("sprites/ui/round_button.png", GREEN), children=[
                        node("Next", rect((0.5, 0.5), (236, 236), (0, 0)),
                             image("sprites/ui/ring.png", GOLD, raycastTarget=False), active=False),
                        # In the button's lower rim, under the number.
                        star_row(path, 40, 44, (0.5, 0), (0, 34), dim="#1F7A43"),
                        node("Number", rect((0, 0), (0, 0), (0, 16), amax=(1, 1)), text(str(n), 76)),
                        node("Done", rect((1, 1), (84, 84), (-14, -14)), image("sprites/ui/round_button.png", WHITE),
                             active=False, children=[
                                 node("Check", rect((0.5, 0.5), (60, 60), (0, 2)),
                                      image("sprites/ui/icons/check.png", GREEN)),
                             ]),
                    ], active=False),
                    node("Locked", full(), image("sprites/ui/round_button.png", "#6B7388"), children=[
                        node("Number", rect((0, 0), (0, 0), (0, 6), amax=(1, 1)), text(str(n), 76, "#C5CBD8")),
                        node("Lock", rect((1, 0), (64, 64), (-22, 22)), image("sprites/ui/icons/lock.png", "#E6E9F0")),
                    ]),
                ])


def page(k):
    lo, hi = PAGES[k]
    slide = {"goLeft": [{"time": 0, "offset": [1080, 0]}, {"time": 0.35, "offset": [0, 0]}],
             "goRight": [{"time": 0, "offset": [-1080, 0]}, {"time": 0.35, "offset": [0, 0]}]}
    return node("Page%d" % (k + 1), rect((0.5, 0.5), (1000, 1200), (0, -40)), {"type": "Animator", "clips": slide},
                children=[node("Caption", rect((0.5, 1), (900, 90), (0, 30)),  # the level selection writes it per pack
                               text("LEVELS %d - %d" % (lo, hi), 52, "#FFFFFFD0"))] +
                [level_button(n, "/Canvas/Page%d" % (k + 1)) for n in range(lo, hi + 1)], active=False)


def level_selection():
    c = "/Canvas"
    sel = lambda op: click("/LevelSelection", "LevelSelection", op)  # noqa: E731
    canvas = node("Canvas", {"type": "Canvas"}, children=[
        # A plain ground: the splash art's balls would read as buttons here.
        node("Background", full(), image(None, BG, raycastTarget=False)),
        # Slide-ins: vertical pivots go to 1.37.
        node("LevelTxt", rect((0.5, 1), (700, 150), (0, -20), (0.5, -0.6)), text("SELECT LEVEL", 92)),
        round_button("BackBtn", "home", BLUE, sel("Menu"), (0, 1), 140, (110, -40)),
        page(0), page(1), page(2),
        round_button("BtnLeft", "arrow_left", BLUE, sel("GoLeft"), (0.5, 0), 150, (-330, above_strip(150)),
                     active=False),
        round_button("BtnRight", "arrow_right", BLUE, sel("GoRight"), (0.5, 0), 150, (330, above_strip(150)),
                     active=False),
        node("LoadingPanel", full(), image("sprites/ui/splash_bg.png"), children=[
            node("Title", rect((0.5, 0.62), (900, 338)), image("sprites/ui/title.png")),
            node("Loading", rect((0.5, 0.125), (720, 80)), text("Loading levels...", 52)),
            node("Bar", rect((0.5, 0.075), (760, 96)), image("sprites/ui/bar_back.png"), children=[
                node("Fill", full(), image("sprites/ui/bar_fill.png", GOLD, filled=True, fillAmount=0)),
            ]),
        ], active=False),
        quit_panel("/LevelSelection", "LevelSelection"),
    ])
    # BackBtn slides by its pivot too: give it a rectangle pivot above.
    canvas["children"][2]["components"][0]["pivot"] = [0.5, -0.5]
    comp = {"type": "LevelSelection",
            "buttons": [c + "/Page%d/Level%d" % (k + 1, n) for k in range(3) for n in range(PAGES[k][0], PAGES[k][1] + 1)],
            "level_panels": [c + "/Page%d" % (k + 1) for k in range(3)],
            "btn_left": c + "/BtnLeft", "btn_right": c + "/BtnRight", "backbtn": c + "/BackBtn",
            "leveltxt": c + "/LevelTxt", "exit_panel": c + "/ExitPanel", "loading_panel": c + "/LoadingPanel",
            "fillbar": c + "/LoadingPanel/Bar/Fill"}
    return {"name": "LEVEL_SELECTION", "objects": [camera(), sfx_manager(), save_notice(), canvas, node("LevelSelection", comp)]}


# -- pack list -------------------------------------------------------------------

# The packs of content/packs.json (the first pack only, in levels/, without it);
# under --root, that folder's own packs.json when it has one.
PACKS_FILE = os.path.join(ROOT, "content", "packs.json")


def read_packs():
    path = PACKS_FILE
    if not os.path.exists(path):
        return [{"id": "first", "name": "Levels", "levels": "levels/", "picture": "sprites/packs/first.png"}]
    with open(path) as f:
        return json.load(f)["packs"]


CARD_H = 270


def pack_card(k, pack, y):
    """Pack k: its picture, name and idea, its levels won and stars (texts the
    pack list fills in) and a lock cover saying what opens it. Placed locked."""
    return node("Pack%d" % (k + 1), rect((0.5, 1), (940, CARD_H), (0, y)), image("sprites/ui/item_box.png"),
                button(click("/PackList", "PackList", "Open", k), interactable=False), children=[
                    node("Picture", rect((0, 0.5), (220, 220), (135, 0)), image(pack["picture"], raycastTarget=False)),
                    node("Name", rect((0, 1), (600, 80), (555, -50)), text(pack["name"], 60, INK, align="left", fit=True)),
                    node("Idea", rect((0, 1), (600, 60), (555, -110)),
                         text(pack.get("idea", ""), 40, "#5B6275", False, align="left", fit=True)),
                    node("CheckIcon", rect((0, 0), (60, 60), (300, 62)), image("sprites/ui/icons/check.png", GREEN)),
                    node("Progress", rect((0, 0), (200, 70), (440, 62)), text("0 / 0", 48, INK, align="left", fit=True)),
                    node("StarIcon", rect((0, 0), (64, 64), (590, 62)), image("sprites/ui/icons/star.png", GOLD)),
                    node("Stars", rect((0, 0), (220, 70), (740, 62)), text("0 / 0", 48, INK, align="left", fit=True)),
                    node("Lock", full(), image("sprites/ui/item_box.png", "#2B3142F4"), active=False, children=[
                        node("Icon", rect((0, 0.5), (120, 120), (135, 0)), image("sprites/ui/icons/lock.png", "#E6E9F0")),
                        node("Name", rect((0, 1), (600, 80), (555, -50)), text(pack["name"], 60, "#E6E9F0", align="left", fit=True)),
                        node("Why", rect((0, 0), (600, 90), (555, 70)), text("", 44, GOLD, align="left", fit=True)),
                    ]),
                ])


def pack_list():
    c = "/Canvas"
    packs = read_packs()
    top, bottom = -440, STRIP_TOP + MARGIN + CARD_H / 2 - 1920
    step = min(CARD_H + 30, (top - bottom) / max(1, len(packs) - 1))
    assert step >= CARD_H + 10, "the pack cards no longer fit one screen"
    canvas = node("Canvas", {"type": "Canvas"}, children=[
        node("Background", full(), image(None, BG, raycastTarget=False)),
        node("Title", rect((0.5, 1), (700, 150), (0, -95)), text("LEVEL PACKS", 92)),
        round_button("BackBtn", "home", BLUE, click("/PackList", "PackList", "Menu"), (0, 1), 140, (110, -95)),
        node("Totals", rect((0.5, 1), (460, 110), (-245, -225)), image("sprites/ui/button.png", "#1C2333C0"), children=[
            node("Icon", rect((0, 0.5), (76, 76), (70, 4)), image("sprites/ui/icons/star.png", GOLD)),
            node("TotalStars", rect((0, 0), (-150, 0), (40, 4), amax=(1, 1)), text("0 / 0", 56, fit=True)),
        ]),
        # The endless run of generated levels, with its band and levels won.
        node("EndlessBtn", rect((0.5, 1), (460, 120), (250, -225)), image("sprites/ui/button.png", TEAL),
             button(click("/PackList", "PackList", "Endless")), children=[
                 node("Label", rect((0, 0.5), (-60, -10), (0, 2), pivot=(0.5, 0), amax=(1, 1)), text("ENDLESS", 50, fit=True)),
                 node("Standing", rect((0, 0), (-60, -10), (0, 6), pivot=(0.5, 1), amax=(1, 0.5)),
                      text("", 34, bold=False, fit=True)),
             ]),
    ] + [pack_card(k, p, top - k * step) for k, p in enumerate(packs)] + [
        quit_panel("/PackList", "PackList"),
    ])
    comp = {"type": "PackList", "cards": [c + "/Pack%d" % (k + 1) for k in range(len(packs))],
            "total_stars": c + "/Totals/TotalStars", "exit_panel": c + "/ExitPanel",
            "endless_text": c + "/EndlessBtn/Standing"}
    return {"name": "PACKS", "objects": [camera(), sfx_manager(), save_notice(), canvas, node("PackList", comp)]}


# -- coin shop -------------------------------------------------------------------


def offer(k, coins, colour):
    y = 160 - k * 300
    shop = lambda op, a=None: click("/ShopManager", "ShopManager", op, a)  # noqa: E731
    return node("Offer%d" % coins, rect((0.5, 0.5), (880, 220), (0, y)), image("sprites/ui/item_box.png"), children=[
        node("Coin", rect((0, 0.5), (150, 150), (120, 0)), image("sprites/ui/icons/coin.png", "#E0A100")),
        node("Amount", rect((0, 0.5), (330, 120), (370, 0)), text("+%d" % coins, 84, INK)),
        pill("Watch", "FREE", colour, shop("ShowRewardedVideo", coins), (1, 0.5), (300, 140), (-185, 0),
             icon="video", font=54),
    ])


def particles(name, colour, burst, speed, gravity, pos):
    return {"name": name, "position": pos, "components": [
        {"type": "ParticleSystem", "duration": 1.0, "startLifetime": 1.4, "startSpeed": speed, "startSize": 0.45,
         "startColor": colour, "burstCount": burst, "gravity": gravity, "sprite": "sprites/coin.png",
         "sortingOrder": 5}]}


def coin_shop():
    c = "/Canvas"
    shop = lambda op: click("/ShopManager", "ShopManager", op)  # noqa: E731
    canvas = node("Canvas", {"type": "Canvas"}, children=[
        # No full-screen picture here: the coin effects are drawn in the
        # world, under the canvas, over the camera's background.
        node("Header", rect((0.5, 1), (800, 140), (0, -120)), text("COIN SHOP", 96)),
        node("Hint", rect((0.5, 1), (900, 80), (0, -215)), text("Watch a short video to earn coins.", 46, "#D8DEEA",
                                                              False)),
        node("CoinBox", rect((0.5, 1), (420, 130), (0, -350)), image("sprites/ui/button.png", "#1C2333"), children=[
            node("Icon", rect((0, 0.5), (100, 100), (72, 4)), image("sprites/ui/icons/coin.png", GOLD)),
            node("Coins", rect((0, 0), (-150, 0), (50, 4), amax=(1, 1)), text("0", 72)),
        ]),
        offer(0, 50, GREEN), offer(1, 100, BLUE), offer(2, 250, ORANGE),
        round_button("BackBtn", "arrow_left", BLUE, shop("GoBack"), (0, 1), 140, (110, -110)),
        pill("MenuBtn", "MENU", GREY, shop("MainMenu"), (0.5, 0), (420, 150), (0, above_strip(150)), icon="home",
             font=62),
        quit_panel("/ShopManager", "ShopManager"),
    ])
    comp = {"type": "ShopManager", "exit_panel": c + "/ExitPanel", "txt_coins": c + "/CoinBox/Coins",
            "crackerCoins": "/CrackerCoins", "upCoins": "/UpCoins"}
    return {"name": "SHOP", "objects": [
        camera("#2B3A55"), sfx_manager(), save_notice(), canvas,
        particles("CrackerCoins", "#FFD34D", 40, 7.0, 9.0, [0, 4.5]),
        particles("UpCoins", "#FFF2B0", 24, 3.0, -3.0, [0, -6.5]),
        node("ShopManager", comp)]}


def main():
    global SCENES, PACKS_FILE
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=ROOT, help="write under this folder instead of the source tree")
    root = ap.parse_args().root
    SCENES = os.path.join(root, "content", "scenes")
    if os.path.exists(os.path.join(root, "content", "packs.json")):
        PACKS_FILE = os.path.join(root, "content", "packs.json")
    os.makedirs(SCENES, exist_ok=True)
    write("splash.json", splash())
    write("main_menu.json", main_menu())
    write("packs.json", pack_list())
    write("level_selection.json", level_selection())
    write("shop.json", coin_shop())


if __name__ == "__main__":
    main()
