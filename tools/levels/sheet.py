#!/usr/bin/env python3
"""Draws every level and the solver's plan into one PNG grid, for looking at
the layouts (ground, balls, spots, coins and the planned paths).

    tintrail-levels export --out /tmp/levels.json
    python3 tools/levels/sheet.py /tmp/levels.json /tmp/levels_sheet.png [--scale 16] [--only 1-10]

Python standard library only.
"""
import json
import struct
import sys
import zlib

COLORS = {
    "Red": (220, 50, 50), "Yellow": (235, 200, 40), "Blue": (50, 100, 220), "Pink": (240, 120, 190),
    "Brown": (140, 90, 50), "Purple": (140, 60, 190), "White": (245, 245, 245),
}
BG = (40, 44, 52)
GROUND = (120, 170, 110)
COIN = (255, 215, 0)
VIEW = (-5.0, 5.0, -7.5, 6.5)  # the area the ground may use

# 3x5 digits for the level numbers.
DIGITS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001010010010",
    "8": "111101111101111", "9": "111101111001111", "!": "010010010000010",
}


class Canvas:
    def __init__(self, w, h, color):
        self.w, self.h = w, h
        self.px = bytearray(bytes(color) * (w * h))

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            self.px[i:i + 3] = bytes(c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                self.set(x, y, c)

    def disc(self, cx, cy, r, c, ring=0.0):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
                if d <= r and (ring <= 0 or d >= r - ring):
                    self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(n + 1):
            t = i / n
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for dy in range(-(width // 2), width - width // 2):
                for dx in range(-(width // 2), width - width // 2):
                    self.set(int(x) + dx, int(y) + dy, c)

    def text(self, x, y, s, c, size=3):
        for ch in s:
            pat = DIGITS.get(ch)
            if pat:
                for k, bit in enumerate(pat):
                    if bit == "1":
                        self.rect(x + (k % 3) * size, y + (k // 3) * size, x + (k % 3 + 1) * size, y + (k // 3 + 1) * size, c)
            x += 4 * size

    def png(self, path):
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def dim(c, f):
    return tuple(int(v * f) for v in c)


def draw_level(cv, ox, oy, scale, entry):
    model, sol = entry["model"], entry["solution"]

    def to_px(p):
        return ox + (p[0] - VIEW[0]) * scale, oy + (VIEW[3] - p[1]) * scale

    if "ground" in model:
        c, s = model["ground"]["center"], model["ground"]["size"]
        x0, y0 = to_px((c[0] - s[0] / 2, c[1] + s[1] / 2))
        x1, y1 = to_px((c[0] + s[0] / 2, c[1] - s[1] / 2))
        cv.rect(x0, y0, x1, y1, GROUND)
    for coin in model["coins"]:
        x, y = to_px(coin["position"])
        cv.disc(x, y, coin["radius"] * scale, COIN)
    for spot in model["spots"]:
        x, y = to_px(spot["position"])
        col = COLORS.get(spot["color"], (255, 255, 255))
        cv.disc(x, y, 0.55 * scale, dim(col, 0.55))
        cv.disc(x, y, 0.55 * scale, col, ring=max(1.5, scale * 0.12))
    if sol.get("solved"):
        for b in sol["balls"]:
            col = COLORS.get(b["color"], (255, 255, 255))
            pts = [to_px(p) for p in b["drag"]]
            for (ax, ay), (bx, by) in zip(pts, pts[1:]):
                cv.line(ax, ay, bx, by, col, width=2 if b["detour"] else 1)
            for p in pts[1:-1]:
                cv.disc(p[0], p[1], max(1.5, scale * 0.09), col)
    for ball in model["balls"]:
        x, y = to_px(ball["position"])
        col = COLORS.get(ball["color"], (255, 255, 255))
        cv.disc(x, y, ball["radius"] * scale, (0, 0, 0))
        cv.disc(x, y, ball["radius"] * scale - 1.5, col)


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    entries = json.load(open(argv[1]))
    scale, only = 16, None
    if "--scale" in argv:
        scale = int(argv[argv.index("--scale") + 1])
    if "--only" in argv:
        a, b = argv[argv.index("--only") + 1].split("-")
        only = (int(a), int(b))
        entries = [e for e in entries if only[0] <= e["number"] <= only[1]]
    cols = min(7, len(entries)) or 1
    rows = (len(entries) + cols - 1) // cols
    tw, th, pad, label = int(10 * scale), int(14 * scale), 8, 24
    cv = Canvas(cols * (tw + pad) + pad, rows * (th + pad + label) + pad, BG)
    for i, e in enumerate(entries):
        ox = pad + (i % cols) * (tw + pad)
        oy = pad + (i // cols) * (th + pad + label)
        cv.text(ox, oy, str(e["number"]) + ("" if e["solution"].get("solved") else "!"), (230, 230, 230))
        draw_level(cv, ox, oy + label, scale, e)
    cv.png(argv[2])
    print("wrote", argv[2], f"({len(entries)} levels)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
