"""Pack pictures for the pack list: a small board that shows the pack's idea."""
import math

from canvas import Canvas, circle, darken, hexc, lighten, linear, outline, rrect

RED = hexc("#E5534B")
BLUE = hexc("#3F7FE0")
YELLOW = hexc("#F2C230")


def _board(cv, size):
    c = size / 2
    cv.fill(rrect(c, c + 5, c - 8, c - 8, 40), hexc("#1C2333", 0.35), soft=6)
    cv.fill(rrect(c, c, c - 10, c - 10, 38),
            linear(c, 10, c, size - 10, [(0, hexc("#C9D2DB")), (1, hexc("#AFBBC8"))]))
    cv.fill(outline(rrect(c, c, c - 10, c - 10, 38), 4), hexc("#FFFFFF", 0.7))


def _trail(cv, points, colour, r=7.5, spacing=17.0):
    """Dots every `spacing` pixels along the polyline, as a drawn path lays them."""
    left = 0.0
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        seg = math.dist((ax, ay), (bx, by))
        t = left
        while t <= seg:
            x, y = ax + (bx - ax) * t / seg, ay + (by - ay) * t / seg
            cv.fill(circle(x, y, r), darken(colour, 0.25))
            cv.fill(circle(x, y, r * 0.65), lighten(colour, 0.25))
            t += spacing
        left = t - seg


def _ball(cv, x, y, colour, r=22):
    cv.fill(circle(x, y + 3, r), hexc("#1C2333", 0.35), soft=4)
    cv.fill(circle(x, y, r), linear(x, y - r, x, y + r, [(0, lighten(colour, 0.3)), (1, darken(colour, 0.15))]))
    cv.fill(circle(x - r * 0.35, y - r * 0.4, r * 0.25), (1, 1, 1, 0.6), soft=3)


def _spot(cv, x, y, colour, r=26):
    cv.fill(circle(x, y, r), with_alpha(colour, 0.3))
    cv.fill(outline(circle(x, y, r - 3), 5), colour)


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


def _curve(ax, ay, bx, by, bend, n=16):
    """A soft arc from a to b, pushed sideways by `bend` pixels at its middle."""
    nx, ny = -(by - ay), bx - ax
    ln = math.hypot(nx, ny)
    nx, ny = nx / ln, ny / ln
    pts = []
    for i in range(n + 1):
        t = i / n
        s = math.sin(math.pi * t) * bend
        pts.append((ax + (bx - ax) * t + nx * s, ay + (by - ay) * t + ny * s))
    return pts


def first():
    """The first pack: two balls and their trails, one bending round the other."""
    size = 256
    cv = Canvas(size, size)
    _board(cv, size)
    _spot(cv, 78, 62, RED)
    _spot(cv, 182, 62, BLUE)
    _spot(cv, 128, 150, YELLOW)
    _trail(cv, _curve(182, 204, 78, 62, -46), RED)
    _trail(cv, _curve(74, 204, 182, 62, 30), BLUE)
    _ball(cv, 182, 204, RED)
    _ball(cv, 74, 204, BLUE)
    _ball(cv, 128, 150, YELLOW, r=18)
    return cv


WALL = hexc("#5B6275")
MUD = hexc("#8A6A45")
BOOST = hexc("#6FD3E8")


def walls():
    """Walls: a trail bending round a block."""
    size = 256
    cv = Canvas(size, size)
    _board(cv, size)
    cv.fill(rrect(128, 128, 70, 16, 6), WALL)
    _spot(cv, 128, 62, RED)
    _trail(cv, [(128, 204), (60, 150), (60, 100), (128, 62)], RED)
    _ball(cv, 128, 204, RED)
    return cv


def sweepers():
    """Sweepers: a bar on its track, and a trail passing behind it."""
    size = 256
    cv = Canvas(size, size)
    _board(cv, size)
    cv.fill(outline(rrect(128, 128, 90, 4, 2), 2), hexc("#FFFFFF", 0.8))
    cv.fill(rrect(90, 128, 12, 34, 5), WALL)
    _spot(cv, 180, 62, BLUE)
    _trail(cv, [(180, 204), (180, 62)], BLUE)
    _ball(cv, 180, 204, BLUE)
    return cv


def mud_boost():
    """Mud and boost: a slow patch and a fast one on two ways."""
    size = 256
    cv = Canvas(size, size)
    _board(cv, size)
    cv.fill(rrect(82, 128, 36, 40, 10), with_alpha(MUD, 0.8))
    cv.fill(rrect(174, 128, 36, 40, 10), with_alpha(BOOST, 0.8))
    _spot(cv, 82, 62, YELLOW)
    _spot(cv, 174, 62, RED)
    _trail(cv, [(82, 204), (82, 62)], YELLOW)
    _trail(cv, [(174, 204), (174, 62)], RED)
    _ball(cv, 82, 204, YELLOW)
    _ball(cv, 174, 204, RED)
    return cv


def gates():
    """Gates: a switch that opens the way for a ball of its colour."""
    size = 256
    cv = Canvas(size, size)
    _board(cv, size)
    cv.fill(rrect(128, 110, 60, 10, 4), darken(BLUE, 0.2))
    cv.fill(rrect(70, 180, 15, 15, 4), BLUE)  # the switch: square, as in the game
    _spot(cv, 128, 56, BLUE)
    _trail(cv, [(128, 210), (70, 180), (128, 140), (128, 56)], BLUE)
    _ball(cv, 128, 210, BLUE)
    return cv


PICTURES = {"first": first, "walls": walls, "sweepers": sweepers, "mud_boost": mud_boost, "gates": gates}


def picture(pack_id):
    return PICTURES[pack_id]()
