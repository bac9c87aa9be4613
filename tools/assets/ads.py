"""Stand-in ad art and the promoted-game icons of the more-games box."""
import math

from balls import draw_ball
from canvas import (WHITE, Canvas, arc_points, capsule, circle, darken, ellipse, grow, hexc,
                    intersect, lighten, linear, outline, polygon, polyline, radial, rotated,
                    rrect, star_points, subtract, union, with_alpha)
from glyphs import text_shape


def _stripes(w, h, c1, c2, period=28):
    def paint(x, y):
        t = ((x + y) / period) % 1.0
        return c1 if t < 0.5 else c2
    return paint


def _badge(cv, x, y, scale=1.0):
    """Small yellow "AD" tag in the corner, as real ads carry."""
    cv.fill(rrect(x + 24 * scale, y + 14 * scale, 22 * scale, 12 * scale, 4 * scale),
            hexc("#FFC107"))
    cv.fill(text_shape("AD", x + 24 * scale, y + 22 * scale, 16 * scale, 0.24, 0.18),
            hexc("#222222"))


def banner_box(w=300, h=250):
    cv = Canvas(w, h)
    cv.fill(rrect(w / 2, h / 2, w / 2, h / 2, 6), hexc("#9AA4B2"))
    cv.fill(rrect(w / 2, h / 2, w / 2 - 3, h / 2 - 3, 4),
            _stripes(w, h, hexc("#F3F5F8"), hexc("#E6EAF0")))
    cv.fill(text_shape("TEST", w / 2, 112, 58, 0.22, 0.2), hexc("#37474F"))
    cv.fill(text_shape("AD", w / 2, 186, 58, 0.22, 0.2), hexc("#37474F"))
    cv.fill(rrect(w / 2, 222, 90, 14, 14), hexc("#43A047"))
    cv.fill(polyline([(w / 2 - 6, 214), (w / 2 + 4, 222), (w / 2 - 6, 230)], 3), WHITE)
    _badge(cv, 6, 6)
    return cv


def banner_strip(w=640, h=100):
    cv = Canvas(w, h)
    cv.fill(rrect(w / 2, h / 2, w / 2, h / 2, 4), hexc("#9AA4B2"))
    cv.fill(rrect(w / 2, h / 2, w / 2 - 3, h / 2 - 3, 3),
            _stripes(w, h, hexc("#F3F5F8"), hexc("#E6EAF0")))
    cv.fill(text_shape("TEST AD", 250, 70, 44, 0.22, 0.2), hexc("#37474F"))
    cv.fill(rrect(548, 50, 64, 26, 26), hexc("#43A047"))
    cv.fill(polyline([(540, 36), (556, 50), (540, 64)], 5), WHITE)
    _badge(cv, 6, 6)
    return cv


def _icon_frame(cv, size, paint):
    r = size / 2
    cv.fill(rrect(r, r, r - 4, r - 4, size * 0.22), paint)


def game_stack(size=256):
    """"Tower Pop": a wobbly stack of colour blocks."""
    cv = Canvas(size, size)
    _icon_frame(cv, size, linear(0, 0, 0, size, [(0, hexc("#FFB74D")), (1, hexc("#F0627A"))]))
    cols = ["#42A5F5", "#66BB6A", "#FFEE58", "#AB47BC"]
    y = 206
    for i, c in enumerate(cols):
        w = 78 - i * 9
        x = 128 + (-14, 10, -6, 6)[i]
        ang = (-0.06, 0.05, -0.04, 0.08)[i]
        blk = rotated(rrect(x, y, w, 21, 8), x, y, ang)
        cv.fill(grow(blk, 4), hexc("#2D2440", 0.85))
        cv.fill(blk, hexc(cols[i]))
        cv.fill(rotated(rrect(x, y - 9, w - 10, 4, 4), x, y, ang), (1, 1, 1, 0.45))
        y -= 44
    st = grow(polygon(star_points(134, 40, 26, 11)), 2)
    cv.fill(grow(st, 4), hexc("#2D2440", 0.85))
    cv.fill(st, hexc("#FFF59D"))
    return cv


def game_rocket(size=256):
    """"Star Hopper": a little rocket in a night sky."""
    cv = Canvas(size, size)
    _icon_frame(cv, size, radial(128, 200, 260, [(0, hexc("#3949AB")), (1, hexc("#0D1030"))]))
    for i in range(22):
        x = 24 + (i * 97) % 208
        y = 24 + (i * 61) % 208
        cv.fill(circle(x, y, 1.5 + (i % 3)), (1, 1, 1, 0.5 + 0.15 * (i % 3)))
    cx, cy = 128, 118
    ang = 0.5
    flame = ellipse(cx, cy + 80, 18, 34)
    cv.fill(rotated(grow(flame, 6), cx, cy, ang), hexc("#FF7043", 0.8), soft=10)
    cv.fill(rotated(flame, cx, cy, ang), hexc("#FFCA28"))
    fins = union(polygon([(cx - 30, cy + 20), (cx - 58, cy + 64), (cx - 22, cy + 56)]),
                 polygon([(cx + 30, cy + 20), (cx + 58, cy + 64), (cx + 22, cy + 56)]))
    cv.fill(rotated(grow(fins, 4), cx, cy, ang), hexc("#E53935"))
    body = union(ellipse(cx, cy, 34, 72))
    cv.fill(rotated(body, cx, cy, ang), linear(cx - 34, 0, cx + 34, 0, [
        (0, hexc("#FFFFFF")), (1, hexc("#B0BEC5"))]))
    cv.fill(rotated(outline(circle(cx, cy - 12, 18), 7), cx, cy, ang), hexc("#E53935"))
    cv.fill(rotated(circle(cx, cy - 12, 14), cx, cy, ang), radial(cx - 5, cy - 18, 20, [
        (0, hexc("#B3E5FC")), (1, hexc("#0288D1"))]))
    cv.fill(rotated(_nose_cone(cx, cy), cx, cy, ang), hexc("#E53935"))
    return cv


def _nose_cone(cx, cy):
    return intersect(ellipse(cx, cy, 34, 72), rrect(cx, cy - 62, 40, 14))


def game_fish(size=256):
    """"Bubble Reef": a round fish blowing bubbles."""
    cv = Canvas(size, size)
    _icon_frame(cv, size, linear(0, 0, 0, size, [(0, hexc("#26C6DA")), (1, hexc("#00796B"))]))
    frame = rrect(128, 128, 124, 124, size * 0.22)
    for i in range(5):
        x = 30 + i * 50
        weed = capsule(x, 262, x + 12 * math.sin(i), 190 + 10 * (i % 2), 9)
        cv.fill(intersect(weed, frame), hexc("#2E7D32", 0.75))
    body = ellipse(118, 132, 70, 56)
    tail = polygon([(176, 132), (222, 96), (214, 132), (222, 168)])
    ink = hexc("#3E2723")
    cv.fill(grow(union(body, tail), 5), ink)
    cv.fill(tail, hexc("#FF8A65"))
    cv.fill(body, radial(96, 110, 90, [(0, hexc("#FFCC80")), (1, hexc("#FB8C00"))]))
    for k in range(2):
        cv.fill(polyline(arc_points(118 + k * 18, 132, 34, -40, 40, 12), 3), hexc("#E65100", 0.55))
    cv.fill(circle(86, 118, 16), WHITE)
    cv.fill(circle(82, 120, 8), ink)
    cv.fill(circle(79, 116, 3), WHITE)
    cv.fill(outline(circle(60, 150, 7), 3), ink)
    for x, y, r in ((44, 92, 10), (30, 56, 14), (56, 30, 8)):
        cv.fill(outline(circle(x, y, r), 3), (1, 1, 1, 0.85))
        cv.fill(circle(x - r * 0.35, y - r * 0.35, r * 0.22), (1, 1, 1, 0.85))
    return cv
