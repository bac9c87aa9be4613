"""World sprites other than balls and spots: path dot, coin, ground, block."""
import math

from canvas import (WHITE, Canvas, capsule, circle, darken, grow, hexc, lighten, linear,
                    outline, polygon, radial, rrect, star_points, with_alpha)

GOLD = hexc("#F7B928")


def dot():
    """White dot with a grey rim, tinted with the ball's colour at run time: the
    rim becomes a darker shade of the colour, which keeps light colours (white,
    yellow) readable on the light ground."""
    cv = Canvas(32, 32)
    cv.fill(circle(16, 16, 12.5), (0.45, 0.45, 0.45, 0.9), soft=2.5)
    cv.fill(circle(16, 16, 9.5), WHITE, soft=1.5)
    return cv


def draw_coin(cv, cx, cy, R):
    rim = hexc("#C7841A")
    cv.fill(circle(cx, cy + R * 0.07, R), darken(rim, 0.25))                 # coin edge
    cv.fill(circle(cx, cy, R), radial(cx - R * 0.35, cy - R * 0.4, R * 1.6,
                                      [(0, hexc("#FFE58A")), (0.5, GOLD), (1, rim)]))
    cv.fill(outline(circle(cx, cy, R * 0.76), R * 0.07), rim, opacity=0.8)
    cv.fill(outline(circle(cx, cy - R * 0.03, R * 0.76), R * 0.05), hexc("#FFF1B8"), opacity=0.6)
    st = grow(_poly(star_points(cx, cy + R * 0.04, R * 0.46, R * 0.2)), R * 0.03)
    cv.fill(st, rim, opacity=0.9)
    st2 = grow(_poly(star_points(cx, cy - R * 0.01, R * 0.46, R * 0.2)), R * 0.02)
    cv.fill(st2, hexc("#FFE27A"))
    cv.fill(circle(cx - R * 0.42, cy - R * 0.48, R * 0.16), (1, 1, 1, 0.6), soft=R * 0.2)


def _poly(pts):
    return polygon(pts)


def coin():
    cv = Canvas(96, 96)
    draw_coin(cv, 48, 46, 42)
    return cv


def ground(size=512):
    """Tileable floor: soft rounded tiles, 8 per side, so it repeats seamlessly."""
    cv = Canvas(size, size)
    # Mid-light, so that white and yellow dots stand out as clearly as the dark
    # colours do (tools/colors/palette.py measures it).
    base = hexc("#AFBBC8")
    tile = hexc("#C1CAD3")
    n = 8
    t = size / n
    cv.fill(rrect(size / 2, size / 2, size / 2, size / 2), base)
    for j in range(n):
        for i in range(n):
            cx, cy = (i + 0.5) * t, (j + 0.5) * t
            shade = tile if (i + j) % 2 == 0 else lighten(base, 0.22)
            cv.fill(rrect(cx, cy, t / 2 - 3, t / 2 - 3, 12),
                    linear(cx, cy - t / 2, cx, cy + t / 2,
                           [(0, lighten(shade, 0.18)), (1, shade)]))
    return cv


def block(size=128):
    """Obstacle block: bevelled slate with a cross brace."""
    cv = Canvas(size, size)
    c = size / 2
    h = size / 2 - 3
    base = hexc("#5D6778")
    cv.fill(rrect(c, c, h, h, 18), darken(base, 0.35))
    cv.fill(rrect(c, c - 3, h - 2, h - 5, 16),
            linear(0, 0, size, size, [(0, lighten(base, 0.35)), (1, base)]))
    inner = h - 16
    cv.fill(rrect(c, c - 3, inner, inner, 8), darken(base, 0.15))
    cv.fill(rrect(c, c - 1, inner - 4, inner - 4, 6),
            linear(0, 0, size, size, [(0, base), (1, lighten(base, 0.12))]))
    a, b = c - inner + 10, c + inner - 10
    for (x0, y0, x1, y1) in ((a, a - 3, b, b - 3), (b, a - 3, a, b - 3)):
        cv.fill(capsule(x0, y0 + 3, x1, y1 + 3, 7), darken(base, 0.3))
        cv.fill(capsule(x0, y0, x1, y1, 7), lighten(base, 0.25))
    for x in (c - h + 10, c + h - 10):
        for y in (c - h + 8, c + h - 14):
            cv.fill(circle(x, y + 1.5, 4), darken(base, 0.4))
            cv.fill(circle(x, y, 4), lighten(base, 0.5))
    return cv


def turn_ring(size=128):
    """The mark of the ball whose turn it is: a white ring (tinted with the
    ball's colour at run time) inside a dark rim, so it reads on the light
    ground in every colour, white included."""
    cv = Canvas(size, size)
    c = size / 2
    band = circle(c, c, size * 0.40)
    cv.fill(outline(band, size * 0.16), (0.10, 0.12, 0.18, 0.55), soft=3)
    cv.fill(outline(band, size * 0.10), WHITE, soft=1.5)
    return cv


def contact_mark(size=192):
    """Drawn around two balls that touched: a red ring with a white rim and
    short spikes, not tinted."""
    cv = Canvas(size, size)
    c = size / 2
    red = hexc("#E53935")
    band = circle(c, c, size * 0.36)
    spikes = []
    for k in range(10):
        a = 2 * math.pi * k / 10 + math.pi / 10
        r0, r1 = size * 0.42, size * 0.485
        spikes.append(capsule(c + math.cos(a) * r0, c + math.sin(a) * r0,
                              c + math.cos(a) * r1, c + math.sin(a) * r1, size * 0.022))
    for s in spikes:
        cv.fill(grow(s, size * 0.012), WHITE)
    cv.fill(outline(band, size * 0.11), WHITE, soft=1.5)
    cv.fill(outline(band, size * 0.07), red, soft=1.5)
    for s in spikes:
        cv.fill(s, red)
    return cv
