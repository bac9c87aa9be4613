"""Sprites of the pieces on the ground: walls, sweepers and their tracks, mud
and boost ground, gates and their switches.

Walls, zones, gates and sweeper bars are stretched to the size a level gives
them, so they are drawn without fine detail that would smear: flat fields, a
rim and bold motifs. What tells them apart does not rest on hue alone (a
colour-blind player must read them too): walls are dark and solid, sweepers
striped black and yellow like a hazard, mud dark with bubbles, boost light
with bolts, and a gate and its switch carry their colour's mark."""
import math

from balls import _mark
from canvas import (WHITE, Canvas, capsule, circle, darken, hexc, lighten, linear, outline,
                    polygon, rrect, with_alpha)
from marks import BASE

SLATE = hexc("#3B4250")
HAZARD = hexc("#F2C230")


def wall(size=128):
    """A solid block: dark slate, a darker rim and a light top edge."""
    cv = Canvas(size, size)
    c = size / 2
    cv.fill(rrect(c, c, c - 1, c - 1, 10), darken(SLATE, 0.45))
    cv.fill(rrect(c, c - 2, c - 7, c - 8, 7),
            linear(0, 0, 0, size, [(0, lighten(SLATE, 0.22)), (1, SLATE)]))
    cv.fill(rrect(c, 9, c - 12, 2.5, 2), (1, 1, 1, 0.25))
    return cv


def wall_disc(size=128):
    """A round pillar, the disc form of a wall."""
    cv = Canvas(size, size)
    c = size / 2
    cv.fill(circle(c, c, c - 1), darken(SLATE, 0.45))
    cv.fill(circle(c, c - 2, c - 8), linear(0, 0, 0, size, [(0, lighten(SLATE, 0.25)), (1, SLATE)]))
    cv.fill(outline(circle(c, c - 2, c * 0.55), 3), (1, 1, 1, 0.18))
    return cv


def sweeper(w=256, h=64):
    """The moving bar: black and yellow hazard stripes in a dark rim."""
    cv = Canvas(w, h)
    cv.fill(rrect(w / 2, h / 2, w / 2 - 1, h / 2 - 1, 10), hexc("#1E2128"))
    cv.fill(rrect(w / 2, h / 2, w / 2 - 6, h / 2 - 6, 6), HAZARD)
    step = h * 0.9
    x = -h
    while x < w + h:
        cv.fill(polygon([(x, h - 6), (x + step * 0.5, h - 6), (x + step * 0.5 + h, 6), (x + h, 6)]),
                hexc("#1E2128"))
        x += step
    cv.fill(outline(rrect(w / 2, h / 2, w / 2 - 4, h / 2 - 4, 8), 3), darken(HAZARD, 0.3))
    return cv


def track(w=128, h=32):
    """A sweeper's rail: a dark groove with a dashed light centre line."""
    cv = Canvas(w, h)
    cv.fill(rrect(w / 2, h / 2, w / 2 - 1, h / 2 - 1, h / 2 - 1), with_alpha(darken(SLATE, 0.2), 0.55))
    for i in range(4):
        x0 = 8 + i * (w - 16) / 4
        cv.fill(capsule(x0 + 4, h / 2, x0 + (w - 16) / 4 - 6, h / 2, 3), (1, 1, 1, 0.6))
    return cv


def track_ring(size=256):
    """A turning sweeper's round track: a dark circle with light dashes."""
    cv = Canvas(size, size)
    c = size / 2
    r = c - 6
    cv.fill(outline(circle(c, c, r), 9), with_alpha(darken(SLATE, 0.2), 0.5))
    for i in range(24):
        a0, a1 = math.radians(i * 15), math.radians(i * 15 + 8)
        cv.fill(capsule(c + r * math.cos(a0), c + r * math.sin(a0), c + r * math.cos(a1), c + r * math.sin(a1), 2.2),
                (1, 1, 1, 0.6))
    return cv


def arrow(size=64):
    """Which way a sweeper sets off: a bold chevron pointing right (+x)."""
    cv = Canvas(size, size)
    pts = [(14, 8), (54, 32), (14, 56), (24, 32)]
    cv.fill(polygon([(x + 2, y + 2) for x, y in pts]), (0, 0, 0, 0.35), soft=2)
    cv.fill(polygon(pts), hexc("#1E2128"))
    cv.fill(polygon([(19, 16), (45, 32), (19, 48), (26, 32)]), HAZARD)
    return cv


def mud(size=128):
    """Mud: a dark brown puddle with bubbles; half speed."""
    cv = Canvas(size, size)
    c = size / 2
    base = hexc("#5A3E26")
    cv.fill(rrect(c, c, c - 1, c - 1, 22), with_alpha(darken(base, 0.25), 0.95))
    cv.fill(rrect(c, c, c - 7, c - 7, 18), base)
    for x, y, r in ((34, 38, 9), (86, 30, 6), (92, 82, 11), (40, 92, 7), (64, 62, 5)):
        cv.fill(circle(x, y, r), darken(base, 0.35))
        cv.fill(outline(circle(x, y, r), 2), lighten(base, 0.35))
        cv.fill(circle(x - r * 0.35, y - r * 0.35, r * 0.25), (1, 1, 1, 0.35))
    return cv


def boost(size=128):
    """Boost ground: a light pad with lightning bolts; double speed."""
    cv = Canvas(size, size)
    c = size / 2
    base = hexc("#8FE3F0")
    cv.fill(rrect(c, c, c - 1, c - 1, 22), hexc("#2E8FA3"))
    cv.fill(rrect(c, c, c - 7, c - 7, 18), linear(0, 0, 0, size, [(0, lighten(base, 0.4)), (1, base)]))
    for ox, oy in ((38, 40), (90, 88)):
        bolt = [(ox + 6, oy - 22), (ox - 12, oy + 3), (ox, oy + 3), (ox - 6, oy + 22), (ox + 12, oy - 3), (ox, oy - 3)]
        cv.fill(polygon(bolt), hexc("#14505C"))
        cv.fill(polygon([(x * 0.8 + ox * 0.2, y * 0.8 + oy * 0.2) for x, y in bolt]), WHITE)
    return cv


def gate(color, w=256, h=64):
    """A gate: a bar of its colour with dark stripes and its colour's mark."""
    c = BASE[color]
    edge = darken(c, 0.5) if color != "White" else hexc("#3E4554")
    cv = Canvas(w, h)
    cv.fill(rrect(w / 2, h / 2, w / 2 - 1, h / 2 - 1, 8), edge)
    cv.fill(rrect(w / 2, h / 2, w / 2 - 6, h / 2 - 6, 5), c)
    for x in (w * 0.2, w * 0.8):
        cv.fill(capsule(x - 10, h - 10, x + 10, 10, 5), with_alpha(edge, 0.6))
    _mark(cv, color, w / 2, h / 2, h * 0.3, fill=WHITE if color != "White" else c, edge=edge, edge_w=3)
    return cv


def switch(color, size=96):
    """A gate's switch: a raised square plate of its colour with its mark.
    Square, because coins are round: a yellow switch with its star drawn as
    a disc looked like a coin."""
    c = BASE[color]
    edge = darken(c, 0.5) if color != "White" else hexc("#3E4554")
    cv = Canvas(size, size)
    m = size / 2
    cv.fill(rrect(m, m + 2, m - 4, m - 4, 14), (0, 0, 0, 0.3), soft=3)
    cv.fill(rrect(m, m, m - 6, m - 6, 12), edge)
    cv.fill(rrect(m, m - 1, m - 12, m - 12, 8), lighten(c, 0.15))
    cv.fill(outline(rrect(m, m - 1, m - 19, m - 19, 5), 3), edge)
    _mark(cv, color, m, m - 1, m * 0.38, fill=WHITE if color != "White" else c, edge=edge, edge_w=3)
    return cv
