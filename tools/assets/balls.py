"""Ball skins, spots and the shop pictures of the skins."""
import colorsys
import math

from canvas import (BLACK, WHITE, Canvas, circle, darken, ellipse, grow, hexc,
                    intersect, lighten, linear, mix, outline, polygon, radial,
                    regular, rrect, subtract, union, with_alpha, capsule, rotated)
from marks import BASE, COLORS, mark_shape

SKIN_NAMES = [
    "Glossy", "Flat", "Donut", "Gem", "Candy stripe", "Retro pixel", "Bubble", "Neon",
]


def _adjust(c, sat=1.0, val=1.0, light=0.0):
    h, s, v = colorsys.rgb_to_hsv(c[0], c[1], c[2])
    r, g, b = colorsys.hsv_to_rgb(h, min(1.0, s * sat), min(1.0, v * val))
    return lighten((r, g, b, c[3]), light) if light > 0 else (r, g, b, c[3])


def skin_colour(skin, color):
    """Each skin has its own palette treatment of the seven base colours."""
    c = BASE[color]
    if skin == 1:   # flat: soft, slightly pastel
        return lighten(_adjust(c, sat=0.85), 0.12) if color != "White" else hexc("#FAFAFA")
    if skin == 3:   # gem: deep jewel tones
        return c if color == "White" else _adjust(c, sat=1.15, val=0.92)
    if skin == 5:   # retro: punchy console palette
        return {"Red": hexc("#D82800"), "Yellow": hexc("#F8B800"), "Blue": hexc("#0058F8"),
                "Pink": hexc("#F878F8"), "Brown": hexc("#885818"), "Purple": hexc("#6844FC"),
                "White": hexc("#FCFCFC")}[color]
    if skin == 7:   # neon: bright, light tubes
        return {"Red": hexc("#FF3B4E"), "Yellow": hexc("#FFEE33"), "Blue": hexc("#33B4FF"),
                "Pink": hexc("#FF66D9"), "Brown": hexc("#E0913F"), "Purple": hexc("#B45CFF"),
                "White": hexc("#FFFFFF")}[color]
    return c


def _mark(cv, color, cx, cy, s, fill=WHITE, edge=(0.1, 0.1, 0.15, 0.55), edge_w=None,
          hard=False):
    if color == "White" and fill == WHITE and edge is not None:
        # A white mark would vanish on a white ball: use a dark one instead.
        fill, edge = hexc("#3E4554"), (1, 1, 1, 0.8)
    m = mark_shape(color, cx, cy, s)
    ew = edge_w if edge_w is not None else max(1.5, s * 0.14)
    if edge is not None:
        cv.fill(grow(m, ew), edge, hard=hard)
    cv.fill(m, fill, hard=hard)


def _shadow(cv, cx, cy, R, strength=0.28):
    cv.fill(ellipse(cx, cy + R * 0.06, R * 0.98, R * 0.98), (0, 0, 0, strength), soft=R * 0.12)


# ------------------------------------------------------------ the skins

def _glossy(cv, cx, cy, R, color):
    c = skin_colour(0, color)
    _shadow(cv, cx, cy, R)
    cv.fill(circle(cx, cy, R), radial(cx - R * 0.35, cy - R * 0.4, R * 1.7,
                                      [(0.0, lighten(c, 0.45)), (0.45, c), (1.0, darken(c, 0.45))]))
    cv.fill(outline(circle(cx, cy, R - R * 0.02), R * 0.04), darken(c, 0.5), opacity=0.6)
    cv.fill(ellipse(cx - R * 0.3, cy - R * 0.52, R * 0.42, R * 0.22), (1, 1, 1, 0.7), soft=R * 0.12)
    cv.fill(circle(cx + R * 0.45, cy + R * 0.45, R * 0.12), (1, 1, 1, 0.18), soft=R * 0.15)
    _mark(cv, color, cx, cy + R * 0.04, R * 0.36)


def _flat(cv, cx, cy, R, color):
    c = skin_colour(1, color)
    dark = darken(c, 0.22) if color != "White" else hexc("#C9CCD3")
    cv.fill(circle(cx, cy + R * 0.05, R * 0.97), dark)           # rim seen below the face
    cv.fill(circle(cx, cy - R * 0.03, R * 0.92), c)
    cv.fill(outline(circle(cx, cy - R * 0.03, R * 0.7), R * 0.06), lighten(c, 0.35), opacity=0.8)
    _mark(cv, color, cx, cy - R * 0.03, R * 0.36, edge=with_alpha(dark, 1.0), edge_w=R * 0.07)


def _donut(cv, cx, cy, R, color):
    c = skin_colour(2, color)
    hole = R * 0.5
    body = subtract(circle(cx, cy, R), circle(cx, cy, hole))
    _shadow(cv, cx, cy, R, 0.22)
    cv.fill(body, c)
    mid = (R + hole) * 0.5
    half = (R - hole) * 0.5

    def tube(x, y):
        # Shade across the tube as if it were round, lit from the top left.
        d = math.hypot(x - cx, y - cy) - mid
        t = max(-1.0, min(1.0, d / half))
        ang = math.atan2(y - cy, x - cx)
        light = 0.5 - 0.5 * t * math.cos(ang + 2.36) - 0.25 * t * t
        return lighten(c, 0.55 * light) if light > 0 else darken(c, -0.5 * light)

    cv.fill(body, tube)
    cv.fill(outline(circle(cx, cy, R), R * 0.05), darken(c, 0.5), opacity=0.5)
    cv.fill(outline(circle(cx, cy, hole), R * 0.05), darken(c, 0.5), opacity=0.5)
    cv.fill(ellipse(cx - R * 0.45, cy - R * 0.5, R * 0.24, R * 0.12), (1, 1, 1, 0.65), soft=R * 0.1)
    # The hole stays open (the ground shows through); the mark floats in it.
    _mark(cv, color, cx, cy, R * 0.33, fill=c if color != "White" else WHITE,
          edge=darken(c, 0.6) if color != "White" else hexc("#3E4554"), edge_w=R * 0.07)


def _gem(cv, cx, cy, R, color):
    c = skin_colour(3, color)
    outer = regular(cx, cy, R, 8, start_deg=-90 + 22.5)
    inner = regular(cx, cy, R * 0.56, 8, start_deg=-90 + 22.5)
    _shadow(cv, cx, cy, R * 0.96, 0.25)
    cv.fill(polygon(outer), darken(c, 0.3))
    # Facets between the outer and inner octagon; brightness from their direction.
    for i in range(8):
        j = (i + 1) % 8
        quad = [outer[i], outer[j], inner[j], inner[i]]
        mx = (outer[i][0] + outer[j][0]) * 0.5 - cx
        my = (outer[i][1] + outer[j][1]) * 0.5 - cy
        lit = (-mx - my) / (R * 1.3)           # light from the top left
        shade = lighten(c, 0.5 * lit) if lit > 0 else darken(c, -0.45 * lit)
        cv.fill(grow(polygon(quad), 0.3), shade)
        tri = [outer[i], ((outer[i][0] + outer[j][0]) / 2, (outer[i][1] + outer[j][1]) / 2),
               inner[i]]
        cv.fill(polygon(tri), (1, 1, 1, 0.12 if lit > 0 else 0.0))
    cv.fill(polygon(inner), linear(cx - R * 0.5, cy - R * 0.5, cx + R * 0.5, cy + R * 0.5,
                                   [(0, lighten(c, 0.3)), (1, darken(c, 0.1))]))
    for i in range(8):
        cv.fill(capsule(inner[i][0], inner[i][1], outer[i][0], outer[i][1], 0.6),
                (1, 1, 1, 0.35))
    cv.fill(outline(polygon(outer), R * 0.04), darken(c, 0.55), opacity=0.7)
    cv.fill(outline(polygon(inner), R * 0.025), (1, 1, 1, 0.45))
    sx, sy = cx - R * 0.42, cy - R * 0.45
    spark = polygon([(sx, sy - R * 0.16), (sx + R * 0.04, sy), (sx, sy + R * 0.16),
                     (sx - R * 0.04, sy)])
    cv.fill(spark, (1, 1, 1, 0.9))
    cv.fill(rotated(spark, sx, sy, math.pi / 2), (1, 1, 1, 0.9))
    _mark(cv, color, cx, cy, R * 0.3)


def _stripe(cv, cx, cy, R, color):
    c = skin_colour(4, color)
    light = lighten(c, 0.55) if color != "White" else hexc("#FFB3C1")
    if color == "White":
        c = hexc("#F6F6F6")
    band = R * 0.34
    _shadow(cv, cx, cy, R)

    def stripes(x, y):
        u = ((x - cx) + (y - cy)) / band
        t = u - math.floor(u)
        k = 0.5 + 0.5 * math.cos(t * 2 * math.pi)   # soft-edged stripes
        k = max(0.0, min(1.0, (k - 0.5) * 6 + 0.5))
        return mix(c, light, k)

    ball = circle(cx, cy, R)
    cv.fill(ball, stripes)
    cv.fill(ball, radial(cx - R * 0.3, cy - R * 0.35, R * 1.6,
                         [(0, (1, 1, 1, 0.0)), (0.6, (0, 0, 0, 0.0)), (1.0, (0, 0, 0, 0.4))]),
            mode="atop")
    cv.fill(outline(circle(cx, cy, R - R * 0.02), R * 0.04), darken(c, 0.45), opacity=0.7)
    cv.fill(ellipse(cx - R * 0.32, cy - R * 0.55, R * 0.36, R * 0.17), (1, 1, 1, 0.6), soft=R * 0.1)
    badge = darken(c, 0.35) if color != "White" else hexc("#E0607A")
    cv.fill(circle(cx, cy, R * 0.5), WHITE)
    cv.fill(circle(cx, cy, R * 0.44), badge)
    _mark(cv, color, cx, cy, R * 0.29, edge=None)


def _pixel(cv, cx, cy, R, color):
    """Drawn on a coarse grid without anti-aliasing, then blown up."""
    c = skin_colour(5, color)
    cell = max(2, int(round(R / 14.5)))           # 4 px cells on a 128 px ball
    n = int(math.ceil(2 * R / cell)) + 2
    lo = Canvas(n, n)
    lr = R / cell
    lc = n / 2.0
    dark = darken(c, 0.45) if color != "White" else hexc("#8C8C9C")
    mid = darken(c, 0.18) if color != "White" else hexc("#C8C8D4")
    lo.fill(circle(lc, lc, lr), dark, hard=True)
    lo.fill(circle(lc, lc, lr - 1.0), mid, hard=True)
    lo.fill(circle(lc - lr * 0.12, lc - lr * 0.12, lr - 2.0), c, hard=True)
    lo.fill(rrect(lc - lr * 0.45, lc - lr * 0.55, lr * 0.2, lr * 0.1), lighten(c, 0.7), hard=True)
    lo.fill(rrect(lc - lr * 0.62, lc - lr * 0.32, lr * 0.08, lr * 0.16), lighten(c, 0.7), hard=True)
    _mark(lo, color, lc, lc + 0.5, lr * 0.42, edge=with_alpha(dark, 1.0), edge_w=1.0, hard=True)
    ox = int(round(cx - n * cell / 2.0))
    oy = int(round(cy - n * cell / 2.0))
    cv.draw(lo, ox, oy, scale=cell)


def _bubble(cv, cx, cy, R, color):
    c = skin_colour(6, color)
    rim = darken(c, 0.25) if color != "White" else hexc("#A9B8C8")
    cv.fill(circle(cx, cy, R), radial(cx, cy, R, [(0, with_alpha(c, 0.28)), (0.7, with_alpha(c, 0.42)),
                                                  (1.0, with_alpha(c, 0.85))]))
    cv.fill(outline(circle(cx, cy, R - R * 0.03), R * 0.06), with_alpha(rim, 0.9))
    cv.fill(outline(circle(cx, cy, R * 0.8), R * 0.05), (1, 1, 1, 0.25), soft=R * 0.08)
    # Window-shaped reflection and a small glint.
    refl = intersect(circle(cx, cy, R * 0.82), subtract(circle(cx - R * 0.2, cy - R * 0.2, R * 0.65),
                                                        circle(cx - R * 0.05, cy - R * 0.05, R * 0.62)))
    cv.fill(refl, (1, 1, 1, 0.75))
    cv.fill(circle(cx + R * 0.5, cy + R * 0.42, R * 0.08), (1, 1, 1, 0.8))
    mark_fill = darken(c, 0.25) if color != "White" else hexc("#6D7F92")
    _mark(cv, color, cx, cy + R * 0.03, R * 0.36, fill=mark_fill, edge=(1, 1, 1, 0.9),
          edge_w=R * 0.07)


def _neon(cv, cx, cy, R, color):
    c = skin_colour(7, color)
    cv.fill(circle(cx, cy, R * 0.96), hexc("#14121F", 0.92))
    ring = outline(circle(cx, cy, R * 0.86), R * 0.09)
    cv.fill(grow(ring, R * 0.08), with_alpha(c, 0.45), soft=R * 0.22)       # glow
    cv.fill(ring, c)
    cv.fill(outline(circle(cx, cy, R * 0.86), R * 0.03), lighten(c, 0.75))  # hot core of the tube
    m = mark_shape(color, cx, cy + R * 0.02, R * 0.36)
    cv.fill(grow(m, R * 0.1), with_alpha(c, 0.5), soft=R * 0.2)
    cv.fill(m, c)
    cv.fill(grow(m, -R * 0.06), lighten(c, 0.7))


SKINS = [_glossy, _flat, _donut, _gem, _stripe, _pixel, _bubble, _neon]


def draw_ball(cv, cx, cy, R, skin, color):
    SKINS[skin](cv, cx, cy, R, color)


def ball_sprite(skin, color, size=128):
    cv = Canvas(size, size)
    draw_ball(cv, size / 2.0, size / 2.0, size * 0.45, skin, color)
    return cv


def skin_icon(skin, size=256):
    """Shop picture: three balls of the skin in a little pile."""
    cv = Canvas(size, size)
    R = size * 0.24
    draw_ball(cv, size * 0.30, size * 0.66, R, skin, "Blue")
    draw_ball(cv, size * 0.70, size * 0.66, R, skin, "Yellow")
    draw_ball(cv, size * 0.50, size * 0.32, R, skin, "Red")
    return cv


def spot_sprite(color, size=160):
    """A parking pad: translucent disc, solid ring, dashed inner ring, mark."""
    c = BASE[color]
    edge = darken(c, 0.3) if color != "White" else hexc("#58606E")
    cv = Canvas(size, size)
    cx = cy = size / 2.0
    R = size * 0.46
    cv.fill(circle(cx, cy, R), with_alpha(c, 0.28))
    cv.fill(outline(circle(cx, cy, R - R * 0.07), R * 0.13), c)
    cv.fill(outline(circle(cx, cy, R), R * 0.03), edge)
    cv.fill(outline(circle(cx, cy, R - R * 0.14), R * 0.03), edge)
    # Dashed inner ring: short arcs around the centre.
    rr = R * 0.66
    for i in range(16):
        a = math.radians(i * 22.5)
        a2 = a + math.radians(11)
        cv.fill(capsule(cx + rr * math.cos(a), cy + rr * math.sin(a),
                        cx + rr * math.cos(a2), cy + rr * math.sin(a2), R * 0.035),
                (1, 1, 1, 0.85))
    # Four corner ticks pointing at the centre, like a target reticle.
    for i in range(4):
        a = math.radians(45 + 90 * i)
        r0, r1 = R * 0.95, R * 1.08
        cv.fill(capsule(cx + r0 * math.cos(a) * 0.8, cy + r0 * math.sin(a) * 0.8,
                        cx + r1 * math.cos(a) * 0.8, cy + r1 * math.sin(a) * 0.8, R * 0.05), edge)
    _mark(cv, color, cx, cy, R * 0.3, fill=c if color != "White" else WHITE,
          edge=with_alpha(edge, 1.0), edge_w=R * 0.06)
    return cv
