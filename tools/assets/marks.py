"""Colour names, base colours and the shape mark that goes with each colour.

The marks let a colour-blind player tell balls and spots apart, so every
skin and every spot uses the same mark for the same colour.
"""
import json
import math
import os

from canvas import (circle, grow, hexc, polygon, rrect, star_points, regular,
                    subtract, union, outline)

COLORS = ["Red", "Yellow", "Blue", "Pink", "Brown", "Purple", "White"]

# The one table of the seven colours, shared with the game (path dots) and
# measured by tools/colors/palette.py (docs/colors.md).
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "colors.json")) as _f:
    BASE = {name: hexc(value) for name, value in json.load(_f).items()}

MARK_NAMES = {
    "Red": "triangle",
    "Yellow": "star",
    "Blue": "square",
    "Pink": "heart",
    "Brown": "diamond",
    "Purple": "cross",
    "White": "ring with dot",
}


def _heart_points(cx, cy, s, n=72):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x / 16.5 * s, cy - (y + 2.5) / 16.5 * s))
    return pts


def mark_shape(color, cx, cy, s):
    """The colour's mark centred on (cx, cy), about 2*s wide."""
    if color == "Red":
        # Lower the triangle a little so its visual centre sits on the centre.
        return grow(polygon(regular(cx, cy + s * 0.12, s * 0.98, 3)), s * 0.1)
    if color == "Yellow":
        return grow(polygon(star_points(cx, cy + s * 0.06, s * 1.0, s * 0.46)), s * 0.05)
    if color == "Blue":
        return rrect(cx, cy, s * 0.74, s * 0.74, s * 0.16)
    if color == "Pink":
        return polygon(_heart_points(cx, cy, s * 1.02))
    if color == "Brown":
        return grow(polygon([(cx, cy - s * 0.95), (cx + s * 0.7, cy), (cx, cy + s * 0.95),
                             (cx - s * 0.7, cy)]), s * 0.06)
    if color == "Purple":
        return union(rrect(cx, cy, s * 0.9, s * 0.28, s * 0.1),
                     rrect(cx, cy, s * 0.28, s * 0.9, s * 0.1))
    # White: a ring with a dot in the middle.
    return union(outline(circle(cx, cy, s * 0.72), s * 0.26), circle(cx, cy, s * 0.28))
