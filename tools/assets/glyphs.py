"""A small stroke alphabet, enough for the title and the test-ad labels.

Letters are centre lines in em units with y pointing up from the baseline
(caps are 1 em tall, lower case x-height 0.62); they are drawn as thick
round-capped strokes, which gives the rounded, playful look.
"""
import math

from canvas import polyline, union


def _arc(cx, cy, rx, ry, a0, a1, steps=18):
    """Arc in y-up em space; angles in degrees, counter-clockwise positive."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


GLYPHS = {
    "T": (0.8, [[(0, 1), (0.8, 1)], [(0.4, 1), (0.4, 0)]]),
    "E": (0.62, [[(0.62, 1), (0, 1), (0, 0), (0.62, 0)], [(0, 0.5), (0.48, 0.5)]]),
    "S": (0.68, [_arc(0.34, 0.745, 0.31, 0.255, 25, 270) + _arc(0.34, 0.255, 0.32, 0.255, 90, -155)]),
    "A": (0.84, [[(0, 0), (0.42, 1), (0.84, 0)], [(0.17, 0.36), (0.67, 0.36)]]),
    "D": (0.74, [[(0.28, 0), (0, 0), (0, 1), (0.28, 1)] + _arc(0.28, 0.5, 0.46, 0.5, 90, -90)]),
    "t": (0.46, [[(0.18, 1.0), (0.18, 0.2)] + _arc(0.4, 0.2, 0.22, 0.2, 180, 270),
                 [(0.0, 0.62), (0.44, 0.62)]]),
    "i": (0.2, [[(0.1, 0.62), (0.1, 0)], [(0.1, 0.93), (0.1, 0.93)]]),
    "n": (0.6, [[(0, 0), (0, 0.62)], [(0, 0.3)] + _arc(0.3, 0.32, 0.3, 0.3, 180, 0) + [(0.6, 0)]]),
    "r": (0.44, [[(0, 0), (0, 0.62)], [(0, 0.28)] + _arc(0.32, 0.3, 0.32, 0.32, 180, 60)]),
    "a": (0.62, [_arc(0.29, 0.31, 0.29, 0.31, 0, 360, 28), [(0.6, 0.62), (0.6, 0)]]),
    "l": (0.2, [[(0.1, 1.0), (0.1, 0)]]),
    " ": (0.4, []),
}


def text_width(text, spacing):
    return sum(GLYPHS[ch][0] for ch in text) + spacing * (len(text) - 1)


def glyph_shape(ch, x, base_y, em, weight):
    """Shape of one letter whose left edge is at x and baseline at base_y (pixels)."""
    _, strokes = GLYPHS[ch]
    shapes = [polyline([(x + px * em, base_y - py * em) for px, py in s], weight * em * 0.5)
              for s in strokes]
    return union(*shapes) if len(shapes) > 1 else shapes[0]


def layout(text, cx, base_y, em, spacing):
    """Left edges of each letter of a line centred on cx."""
    x = cx - text_width(text, spacing) * em / 2.0
    out = []
    for ch in text:
        out.append((ch, x))
        x += (GLYPHS[ch][0] + spacing) * em
    return out


def text_shape(text, cx, base_y, em, weight=0.2, spacing=0.22):
    shapes = [glyph_shape(ch, x, base_y, em, weight) for ch, x in layout(text, cx, base_y, em, spacing)
              if GLYPHS[ch][1]]
    return union(*shapes)
