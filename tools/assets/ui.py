"""UI pieces for the 1080x1920 canvas: panels, buttons, bars, title, splash."""
import math

from balls import draw_ball
from canvas import (WHITE, Canvas, capsule, circle, darken, grow, hexc, lighten, linear,
                    mix, outline, polygon, radial, rrect, with_alpha)
from glyphs import GLYPHS, glyph_shape, layout
from marks import BASE
from world import draw_coin


def panel(size=512):
    """White rounded panel with a soft grey border and a faint drop shadow."""
    cv = Canvas(size, size)
    c = size / 2
    cv.fill(rrect(c, c + 8, c - 14, c - 14, 60), (0, 0, 0, 0.22), soft=18)
    cv.fill(rrect(c, c, c - 12, c - 12, 56), hexc("#D5DAE2"))
    cv.fill(rrect(c, c, c - 24, c - 24, 46), WHITE)
    return cv


def button(w=512, h=160):
    """White pill with a darker lip under it; tint it for coloured buttons."""
    cv = Canvas(w, h)
    r = h / 2 - 10
    cv.fill(rrect(w / 2, h / 2 + 6, w / 2 - 6, r, r), hexc("#B9BFCA"))
    cv.fill(rrect(w / 2, h / 2 - 4, w / 2 - 6, r - 2, r - 2), WHITE)
    cv.fill(rrect(w / 2, h / 2 - r * 0.45, w / 2 - 30, r * 0.28, r * 0.28), hexc("#F4F6F9"))
    return cv


def round_button(size=192):
    cv = Canvas(size, size)
    c = size / 2
    r = c - 10
    cv.fill(circle(c, c + 6, r), hexc("#B9BFCA"))
    cv.fill(circle(c, c - 3, r - 2), WHITE)
    return cv


def ring(size=256):
    """Glowing ring (tint) around the level button to play next; 256x256."""
    cv = Canvas(size, size)
    c = size / 2
    cv.fill(outline(circle(c, c, c - 22), 14), (1, 1, 1, 0.45), soft=14)
    cv.fill(outline(circle(c, c, c - 22), 9), WHITE, soft=1.5)
    return cv


def bar_back(w=512, h=64):
    cv = Canvas(w, h)
    r = h / 2 - 2
    cv.fill(rrect(w / 2, h / 2, w / 2 - 2, r, r), hexc("#1C2333", 0.55))
    cv.fill(rrect(w / 2, h / 2 + 3, w / 2 - 8, r - 6, r - 6), hexc("#0E1320", 0.35))
    return cv


def bar_fill(w=512, h=64):
    """Fill for the progress bars (white, tinted); fits inside bar_back."""
    cv = Canvas(w, h)
    r = h / 2 - 8
    cv.fill(rrect(w / 2, h / 2, w / 2 - 8, r, r), hexc("#D9DEE6"))
    cv.fill(rrect(w / 2, h / 2 - 3, w / 2 - 8, r - 3, r - 3), WHITE)
    cv.fill(rrect(w / 2, h / 2 - r * 0.45, w / 2 - 22, r * 0.22, r * 0.22), (1, 1, 1, 1))
    return cv


TITLE_COLOURS = ["Red", "Yellow", "Blue", "Pink", "Purple", "Yellow", "Blue", "Red"]


def title(w=1024, h=384):
    """The word "Tintrail" in fat, bouncing letters over a dotted trail."""
    cv = Canvas(w, h)
    em = 176
    weight = 0.26
    spacing = 0.2
    base_y = 262
    ink = hexc("#23264A")
    letters = layout("Tintrail", w / 2, base_y, em, spacing)
    shapes = []
    for k, (ch, x) in enumerate(letters):
        bounce = (-10 if k % 2 == 0 else 8)
        shapes.append((ch, x, base_y + bounce))
    # The trail: dots curving under the word, ending at a ball.
    pts = []
    for i in range(17):
        t = i / 16.0
        pts.append((96 + t * 800, 338 - 16 * math.sin(t * math.pi * 2.0)))
    for i, (x, y) in enumerate(pts):
        col = BASE["Red"] if i % 2 == 0 else BASE["Yellow"]
        cv.fill(circle(x, y + 3, 9), (0, 0, 0, 0.25), soft=4)
        cv.fill(circle(x, y, 8.5), col)
    draw_ball(cv, 950, 330, 36, 0, "Red")
    # Letters: shadow, thick outline, colour fill, then a shine.
    for ch, x, by in shapes:
        s = glyph_shape(ch, x, by, em, weight)
        cv.fill(grow(s, 18), (0, 0, 0, 0.3), soft=14)
    for ch, x, by in shapes:
        cv.fill(grow(glyph_shape(ch, x, by + 8, em, weight), 13), darken(ink, 0.2))
        cv.fill(grow(glyph_shape(ch, x, by, em, weight), 13), ink)
    for k, (ch, x, by) in enumerate(shapes):
        col = BASE[TITLE_COLOURS[k]]
        s = glyph_shape(ch, x, by, em, weight)
        top = by - em * (1.0 if ch in "Ttil" else 0.62) - em * weight * 0.5
        bot = by + em * weight * 0.5
        cv.fill(s, linear(0, top, 0, bot, [(0, lighten(col, 0.45)), (0.55, col),
                                           (1, darken(col, 0.2))]))
        cv.fill(grow(glyph_shape(ch, x - 4, by - 5, em, weight * 0.32), 0), (1, 1, 1, 0.5),
                mode="atop")
    return cv


class _Lcg:
    """Tiny fixed random stream so every run draws the same picture."""

    def __init__(self, seed):
        self.s = seed

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7FFFFFFF
        return self.s / 0x7FFFFFFF


def splash(w=540, h=960):
    """Splash background: calm gradient with soft colour bubbles and a dotted trail."""
    cv = Canvas(w, h)
    cv.fill(rrect(w / 2, h / 2, w / 2, h / 2), linear(0, 0, 0, h, [
        (0, hexc("#4FC3F7")), (0.55, hexc("#5C6BC0")), (1, hexc("#4A2F8F"))]))
    rnd = _Lcg(7)
    names = list(BASE)
    for i in range(16):
        x, y = rnd.next() * w, rnd.next() * h
        r = 30 + rnd.next() * 70
        col = BASE[names[i % len(names)]]
        cv.fill(circle(x, y, r), with_alpha(col, 0.16 + 0.1 * rnd.next()), soft=r * 0.6)
    # A winding dotted trail across the lower half.
    for i in range(26):
        t = i / 25.0
        x = w * (0.1 + 0.8 * t)
        y = h * (0.72 + 0.06 * math.sin(t * math.pi * 3.0))
        cv.fill(circle(x, y, 7), (1, 1, 1, 0.35))
    for k, (name, t) in enumerate((("Blue", 0.18), ("Yellow", 0.5), ("Pink", 0.82))):
        x = w * (0.1 + 0.8 * t)
        y = h * (0.72 + 0.06 * math.sin(t * math.pi * 3.0))
        draw_ball(cv, x, y - 2, 30, 0, name)
    return cv


def item_box(w=880, h=200, selected=False):
    """Frame of a shop item: a soft white card; the selected one has a gold rim and glow."""
    cv = Canvas(w, h)
    cx, cy = w / 2, h / 2
    if selected:
        cv.fill(rrect(cx, cy, cx - 4, cy - 4, 44), with_alpha(hexc("#FFC83D"), 0.55), soft=10)
        cv.fill(rrect(cx, cy, cx - 10, cy - 10, 40), hexc("#F5A623"))
        cv.fill(rrect(cx, cy, cx - 20, cy - 20, 32), hexc("#FFF6DC"))
    else:
        cv.fill(rrect(cx, cy + 5, cx - 10, cy - 12, 38), (0, 0, 0, 0.18), soft=10)
        cv.fill(rrect(cx, cy, cx - 10, cy - 10, 38), hexc("#D5DAE2"))
        cv.fill(rrect(cx, cy, cx - 18, cy - 18, 32), WHITE)
    return cv


def item_box_selected():
    return item_box(selected=True)
