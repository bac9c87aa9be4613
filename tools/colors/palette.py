#!/usr/bin/env python3
"""Measure how well the seven ball colours can be told apart on the ground.

Usage: python3 tools/colors/palette.py [--markdown docs/colors.md] [--colors FILE]

Reads the colours from content/colors.json (the one table the game, the
sprite generator and this tool share) and the ground's mean colour from
content/sprites/ground.png. For normal vision and for simulated protanopia,
deuteranopia and tritanopia (Machado, Oliveira and Fernandes 2009, full
severity, applied in linear RGB) it computes the CIEDE2000 difference of
every pair of colours and of each colour against the ground.

Rules of thumb for ΔE2000: below 10 two small dots on a phone are easily
confused; 20 and more differ at a glance. The tool exits 1 when a figure is
below the floors in FLOORS, so a palette change that makes two colours
alike is caught.
"""
import argparse
import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))
from png import read_png  # noqa: E402

# Smallest ΔE2000 accepted: between two colours, and between a colour and the ground.
FLOORS = {"pair": 12.0, "ground": 12.0}

VISIONS = {
    "normal": None,
    "protan": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216),
               (-0.003882, -0.048116, 1.051998)),
    "deutan": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413),
               (-0.011820, 0.042940, 0.968881)),
    "tritan": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602),
               (0.004733, 0.691367, 0.303900)),
}


def hex_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(c):
    c = min(1.0, max(0.0, c))
    return c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


def simulate(rgb, vision):
    m = VISIONS[vision]
    if m is None:
        return rgb
    lin = [to_linear(c) for c in rgb]
    return tuple(to_srgb(sum(m[i][k] * lin[k] for k in range(3))) for i in range(3))


def lab(rgb):
    r, g, b = (to_linear(c) for c in rgb)
    x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047
    y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
    z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116
    fx, fy, fz = f(x), f(y), f(z)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def de2000(lab1, lab2):
    L1, a1, b1 = lab1
    L2, a2, b2 = lab2
    c1, c2 = math.hypot(a1, b1), math.hypot(a2, b2)
    cm = (c1 + c2) / 2
    g = 0.5 * (1 - math.sqrt(cm ** 7 / (cm ** 7 + 25 ** 7)))
    a1p, a2p = a1 * (1 + g), a2 * (1 + g)
    c1p, c2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p = math.degrees(math.atan2(b1, a1p)) % 360
    h2p = math.degrees(math.atan2(b2, a2p)) % 360
    dL = L2 - L1
    dC = c2p - c1p
    if c1p * c2p == 0:
        dh = 0
    elif abs(h2p - h1p) <= 180:
        dh = h2p - h1p
    else:
        dh = h2p - h1p - 360 if h2p > h1p else h2p - h1p + 360
    dH = 2 * math.sqrt(c1p * c2p) * math.sin(math.radians(dh / 2))
    Lm = (L1 + L2) / 2
    cmp_ = (c1p + c2p) / 2
    if c1p * c2p == 0:
        hm = h1p + h2p
    elif abs(h1p - h2p) <= 180:
        hm = (h1p + h2p) / 2
    else:
        hm = (h1p + h2p + 360) / 2 if h1p + h2p < 360 else (h1p + h2p - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(hm - 30)) + 0.24 * math.cos(math.radians(2 * hm))
         + 0.32 * math.cos(math.radians(3 * hm + 6)) - 0.20 * math.cos(math.radians(4 * hm - 63)))
    sl = 1 + 0.015 * (Lm - 50) ** 2 / math.sqrt(20 + (Lm - 50) ** 2)
    sc = 1 + 0.045 * cmp_
    sh = 1 + 0.015 * cmp_ * t
    rt = (-2 * math.sqrt(cmp_ ** 7 / (cmp_ ** 7 + 25 ** 7))
          * math.sin(math.radians(60 * math.exp(-((hm - 275) / 25) ** 2))))
    return math.sqrt((dL / sl) ** 2 + (dC / sc) ** 2 + (dH / sh) ** 2 + rt * (dC / sc) * (dH / sh))


def ground_colour(path):
    w, h, px = read_png(path)
    n = w * h
    return tuple(sum(px[i * 4 + k] for i in range(n)) / n / 255.0 for k in range(3))


def measure(colours, ground):
    """{vision: {"pairs": {(a, b): de}, "ground": {a: de}}}"""
    names = list(colours)
    out = {}
    for v in VISIONS:
        seen = {n: lab(simulate(hex_rgb(colours[n]), v)) for n in names}
        g = lab(simulate(ground, v))
        pairs = {(a, b): de2000(seen[a], seen[b]) for i, a in enumerate(names) for b in names[i + 1:]}
        out[v] = {"pairs": pairs, "ground": {a: de2000(seen[a], g) for a in names}}
    return out


def worst(result):
    low = []
    for v, r in result.items():
        for (a, b), d in r["pairs"].items():
            if d < FLOORS["pair"]:
                low.append("%s: %s/%s %.1f" % (v, a, b, d))
        for a, d in r["ground"].items():
            if d < FLOORS["ground"]:
                low.append("%s: %s/ground %.1f" % (v, a, d))
    return low


def markdown(colours, ground, result):
    names = list(colours)
    gl = "#%02X%02X%02X" % tuple(round(c * 255) for c in ground)
    lines = ["# Ball colours", "",
             "Written by `python3 tools/colors/palette.py --markdown docs/colors.md`; do not edit by hand.",
             "",
             "The seven colours live in `content/colors.json`: the path dots take them (the colour name of a ball",
             "yields that colour), and `tools/assets/` draws the balls, spots and shop pictures with them.",
             "Figures are CIEDE2000 colour differences (ΔE): below about 10 two small dots are easily confused,",
             "20 and more differ at a glance. Colour-blind vision is simulated with the matrices of Machado,",
             "Oliveira and Fernandes (2009) at full severity: protan (no red cones), deutan (no green cones),",
             "tritan (no blue cones). The ground is the mean colour of `content/sprites/ground.png` (%s)." % gl,
             "Every colour also carries its own mark (triangle, star, square, heart, diamond, cross, ring) on",
             "its balls and spots, so no pair relies on colour alone.", "",
             "| Colour | HTML colour | Mark |", "|---|---|---|"]
    marks = {"Red": "triangle", "Yellow": "star", "Blue": "square", "Pink": "heart", "Brown": "diamond",
             "Purple": "cross", "White": "ring with dot"}
    for n in names:
        lines.append("| %s | `%s` | %s |" % (n, colours[n], marks.get(n, "")))
    lines += ["", "## Smallest differences", "", "| Vision | Closest pair | ΔE | Closest to the ground | ΔE |",
              "|---|---|---|---|---|"]
    for v, r in result.items():
        (a, b), d = min(r["pairs"].items(), key=lambda kv: kv[1])
        ga, gd = min(r["ground"].items(), key=lambda kv: kv[1])
        lines.append("| %s | %s / %s | %.1f | %s | %.1f |" % (v, a, b, d, ga, gd))
    for v, r in result.items():
        lines += ["", "## %s vision" % v.capitalize(), "",
                  "| | " + " | ".join(names) + " | ground |",
                  "|---" * (len(names) + 2) + "|"]
        for a in names:
            row = []
            for b in names:
                if a == b:
                    row.append("—")
                else:
                    d = r["pairs"].get((a, b), r["pairs"].get((b, a)))
                    row.append("%.0f" % d)
            row.append("%.0f" % r["ground"][a])
            lines.append("| **%s** | " % a + " | ".join(row) + " |")
    lines.append("")
    return "\n".join(lines)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--colors", default=os.path.join(ROOT, "content", "colors.json"))
    ap.add_argument("--ground", default=os.path.join(ROOT, "content", "sprites", "ground.png"))
    ap.add_argument("--markdown", help="write the table to this file")
    a = ap.parse_args()
    with open(a.colors) as f:
        colours = json.load(f)
    ground = ground_colour(a.ground)
    result = measure(colours, ground)
    if a.markdown:
        with open(a.markdown, "w") as f:
            f.write(markdown(colours, ground, result))
    for v, r in result.items():
        (pa, pb), d = min(r["pairs"].items(), key=lambda kv: kv[1])
        ga, gd = min(r["ground"].items(), key=lambda kv: kv[1])
        print("%-7s closest pair %s/%s %.1f, closest to ground %s %.1f" % (v, pa, pb, d, ga, gd))
    low = worst(result)
    for line in low:
        print("below the floor: " + line)
    return 1 if low else 0


if __name__ == "__main__":
    sys.exit(main())
