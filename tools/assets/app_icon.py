"""The program's icon for desktops (hicolor theme), drawn at every size,
and the web page's icons (the installed app's, a phone's home screen).

A rounded navy tile like the level scene's background; a red ball at the
bottom left, its trail of dots curving up to the red spot at the top right.
Small sizes are drawn four times larger and filtered down, with fewer and
larger trail dots.
"""
import math

from balls import draw_ball, spot_sprite
from canvas import Canvas, circle, hexc, linear, outline, rrect, with_alpha
from marks import BASE

SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]

NAVY_TOP = hexc("#3A4E72")
NAVY_BOTTOM = hexc("#243352")


BALL = (0.24, 0.72)
SPOT = (0.70, 0.28)


def _curve(t):
    """The trail, from the ball (t = 0) to the spot (t = 1), in tile units."""
    p = [BALL, (0.70, 0.86), (0.86, 0.62), SPOT]
    u = 1.0 - t
    w = (u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t)
    return (sum(k * q[0] for k, q in zip(w, p)), sum(k * q[1] for k, q in zip(w, p)))


def _evenly(n, start, end):
    """n points spaced evenly along the curve between two arc-length fractions."""
    pts = [_curve(i / 400.0) for i in range(401)]
    acc = [0.0]
    for a, b in zip(pts, pts[1:]):
        acc.append(acc[-1] + math.dist(a, b))
    out = []
    for i in range(n):
        target = (start + (end - start) * i / (n - 1)) * acc[-1]
        j = next(k for k, v in enumerate(acc) if v >= target)
        out.append(pts[j])
    return out


# The page's icons: (file below packaging/icons/, size, shape).
# "tile": the desktop's rounded tile; "square": the tile to the edges, for
# a home screen that rounds it itself (Apple's touch icon); "maskable": the
# same with the picture inside the middle 80 %, which any mask keeps.
WEB_ICONS = [
    ("web/icon-192.png", 192, "tile"),
    ("web/icon-512.png", 512, "tile"),
    ("web/icon-maskable-512.png", 512, "maskable"),
    ("web/apple-touch-icon.png", 180, "square"),
]


def app_icon(size, shape="tile"):
    # Below 48 px every pixel counts: draw four times larger and box-filter
    # down, so thin rings average out instead of aliasing.
    f = 4 if size < 48 else 1
    s = size * f
    cv = Canvas(s, s)
    navy = linear(0, 0, 0, s, [(0.0, NAVY_TOP), (1.0, NAVY_BOTTOM)])
    if shape == "tile":
        pad = s * (0.04 if size >= 48 else 0.02)
        half = s / 2.0 - pad
        cv.fill(rrect(s / 2.0, s / 2.0, half, half, s * 0.2), navy)
    else:
        cv.fill(rrect(s / 2.0, s / 2.0, s / 2.0 + 1, s / 2.0 + 1, 0.0), navy, hard=True)
    # The maskable icon's picture shrinks about the middle into the part
    # every mask keeps (a circle of 80 % of the width).
    k = 0.72 if shape == "maskable" else 1.0

    def at(p):
        return ((0.5 + (p[0] - 0.5) * k) * s, (0.5 + (p[1] - 0.5) * k) * s)

    small = size < 32
    if small:  # the spot's thin rings would fade to a smudge: one bold ring
        cx, cy, r = SPOT[0] * s, SPOT[1] * s, s * 0.16
        cv.fill(circle(cx, cy, r), with_alpha(BASE["Red"], 0.35))
        cv.fill(outline(circle(cx, cy, r - s * 0.025), s * 0.05), BASE["Red"])
    else:
        spot = spot_sprite("Red", int(round(s * 0.36 * k)))
        sx, sy = at(SPOT)
        cv.draw(spot, int(round(sx - spot.w / 2)), int(round(sy - spot.h / 2)))

    for p in _evenly(4 if small else 7, 0.22, 0.80):
        x, y = at(p)
        cv.fill(circle(x, y, s * (0.045 if small else 0.03) * k), BASE["Red"])

    bx, by = at(BALL)
    draw_ball(cv, bx, by, s * 0.15 * k, 0, "Red")
    return cv.downsample(f) if f > 1 else cv


def icon_path(size):
    """Where the icon of this size goes, below packaging/icons/."""
    return f"hicolor/{size}x{size}/apps/tintrail.png"

