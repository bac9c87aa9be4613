"""UI icons: 128x128, white on transparent, tinted at run time."""
import math

from canvas import (WHITE, Canvas, arc_points, capsule, circle, ellipse, grow, hexc,
                    outline, polygon, polyline, rotated, rrect, star_points, subtract, union)

S = 128


def _cut(cv, shape):
    cv.fill(shape, WHITE, mode="erase")


def pause(cv):
    cv.fill(rrect(44, 64, 14, 42, 7), WHITE)
    cv.fill(rrect(84, 64, 14, 42, 7), WHITE)


def play(cv):
    cv.fill(grow(polygon([(42, 28), (100, 64), (42, 100)]), 7), WHITE)


def _speaker(cv):
    cv.fill(grow(polygon([(18, 50), (38, 50), (62, 28), (62, 100), (38, 78), (18, 78)]), 4), WHITE)


def sound_on(cv):
    _speaker(cv)
    cv.fill(polyline(arc_points(62, 64, 22, -50, 50, 16), 6), WHITE)
    cv.fill(polyline(arc_points(62, 64, 42, -50, 50, 20), 6), WHITE)


def sound_off(cv):
    _speaker(cv)
    cv.fill(capsule(80, 46, 112, 82, 6), WHITE)
    cv.fill(capsule(112, 46, 80, 82, 6), WHITE)


def _phone(cv):
    cv.fill(outline(rrect(64, 64, 22, 38, 9), 8), WHITE)
    cv.fill(rrect(64, 90, 7, 3, 3), WHITE)


def vibration_on(cv):
    _phone(cv)
    for side in (-1, 1):
        x0, x1 = 64 + side * 34, 64 + side * 44
        cv.fill(polyline([(x0, 40), (x1, 52), (x0, 64), (x1, 76), (x0, 88)], 5), WHITE)


def vibration_off(cv):
    _phone(cv)
    _cut(cv, capsule(26, 24, 102, 104, 13))
    cv.fill(capsule(26, 24, 102, 104, 6), WHITE)


def share(cv):
    pts = [(90, 30), (38, 64), (90, 98)]
    cv.fill(capsule(pts[0][0], pts[0][1], pts[1][0], pts[1][1], 6), WHITE)
    cv.fill(capsule(pts[2][0], pts[2][1], pts[1][0], pts[1][1], 6), WHITE)
    for x, y in pts:
        cv.fill(circle(x, y, 16), WHITE)


def star(cv):
    cv.fill(grow(polygon(star_points(64, 68, 54, 24)), 5), WHITE)


def lock(cv):
    cv.fill(polyline([(40, 70)] + arc_points(64, 46, 24, 180, 360, 20) + [(88, 70)], 8), WHITE)
    cv.fill(rrect(64, 84, 40, 30, 10), WHITE)
    _cut(cv, union(circle(64, 78, 9), rrect(64, 92, 4, 12, 3)))


def arrow_left(cv):
    cv.fill(polyline([(82, 22), (40, 64), (82, 106)], 13), WHITE)


def arrow_right(cv):
    cv.fill(polyline([(46, 22), (88, 64), (46, 106)], 13), WHITE)


def home(cv):
    cv.fill(rrect(92, 34, 7, 16, 2), WHITE)
    cv.fill(grow(polygon([(64, 16), (114, 60), (14, 60)]), 4), WHITE)
    cv.fill(rrect(64, 84, 34, 30, 6), WHITE)
    _cut(cv, rrect(64, 100, 11, 18, 5))


def retry(cv):
    cx, cy, r = 64, 66, 36
    cv.fill(polyline(arc_points(cx, cy, r, -40, 235, 30), 10), WHITE)
    a = math.radians(-40)
    px, py = cx + r * math.cos(a), cy + r * math.sin(a)
    dx, dy = math.sin(a), -math.cos(a)          # direction of travel at the arrow end
    nx, ny = math.cos(a), math.sin(a)
    tip = (px + dx * 22, py + dy * 22)
    cv.fill(grow(polygon([tip, (px + nx * 22 - dx * 4, py + ny * 22 - dy * 4),
                          (px - nx * 22 - dx * 4, py - ny * 22 - dy * 4)]), 3), WHITE)


def next_(cv):
    cv.fill(capsule(22, 64, 86, 64, 11), WHITE)
    cv.fill(polyline([(66, 32), (100, 64), (66, 96)], 11), WHITE)


def skip(cv):
    cv.fill(grow(polygon([(18, 32), (58, 64), (18, 96)]), 4), WHITE)
    cv.fill(grow(polygon([(58, 32), (98, 64), (58, 96)]), 4), WHITE)
    cv.fill(rrect(108, 64, 8, 36, 4), WHITE)


def levels(cv):
    for j in range(3):
        for i in range(3):
            cv.fill(rrect(28 + 36 * i, 28 + 36 * j, 14, 14, 5), WHITE)


def gift(cv):
    cv.fill(rrect(64, 88, 42, 30, 6), WHITE)
    cv.fill(rrect(64, 50, 50, 12, 5), WHITE)
    for side in (-1, 1):
        loop = rotated(ellipse(64 + side * 18, 28, 18, 10), 64 + side * 18, 28, side * -0.45)
        cv.fill(loop, WHITE)
        _cut(cv, rotated(ellipse(64 + side * 18, 28, 9, 4), 64 + side * 18, 28, side * -0.45))
    cv.fill(circle(64, 34, 8), WHITE)
    _cut(cv, rrect(64, 64, 60, 2.5))           # gap between lid and box
    _cut(cv, rrect(52, 84, 2.5, 44))           # ribbon edges
    _cut(cv, rrect(76, 84, 2.5, 44))


def coin(cv):
    cv.fill(circle(64, 64, 54), WHITE)
    _cut(cv, outline(circle(64, 64, 42), 6))
    _cut(cv, grow(polygon(star_points(64, 67, 26, 11)), 2))


def hand(cv):
    """Pointing hand for the tutorial; a dark outline keeps it readable on light ground."""
    k, ox, oy = 1.18, 64, 66

    def p(x, y):
        return ox + (x - 64) * k, oy + (y - 66) * k

    def cap(ax, ay, bx, by, r):
        a, b = p(ax, ay), p(bx, by)
        return capsule(a[0], a[1], b[0], b[1], r * k)

    finger = cap(54, 18, 54, 70, 11)
    cx, cy = p(68, 86)
    palm = rrect(cx, cy, 28 * k, 24 * k, 13 * k)
    knuckles = union(cap(72, 62, 80, 62, 9), cap(88, 66, 90, 70, 9), cap(72, 62, 72, 70, 9))
    thumb = cap(42, 82, 34, 66, 9)
    ux, uy = p(72, 114)
    cuff = rrect(ux, uy, 24 * k, 7 * k, 3)
    body = union(finger, palm, knuckles, thumb)
    ink = hexc("#2B3040")
    cv.fill(grow(union(body, cuff), 5), ink)
    cv.fill(body, WHITE)
    cv.fill(cuff, hexc("#D6DAE3"))
    # Finger creases so the folded fingers read as fingers.
    for y in (66, 78):
        cv.fill(cap(74, y, 92, y, 1.4), ink, opacity=0.7)


def close(cv):
    cv.fill(capsule(32, 32, 96, 96, 12), WHITE)
    cv.fill(capsule(96, 32, 32, 96, 12), WHITE)


def video(cv):
    cv.fill(rrect(52, 64, 40, 30, 10), WHITE)
    cv.fill(grow(polygon([(96, 60), (118, 42), (118, 86), (96, 68)]), 4), WHITE)
    _cut(cv, grow(polygon([(42, 50), (66, 64), (42, 78)]), 2))


def shop(cv):
    cv.fill(polyline(arc_points(64, 46, 22, 180, 360, 20), 7), WHITE)
    cv.fill(grow(polygon([(26, 44), (102, 44), (110, 110), (18, 110)]), 6), WHITE)
    _cut(cv, circle(44, 56, 5))
    _cut(cv, circle(84, 56, 5))
    cv.fill(polyline(arc_points(64, 56, 20, 20, 160, 16), 4), WHITE, mode="erase")


def check(cv):
    cv.fill(polyline([(22, 66), (52, 94), (106, 36)], 12), WHITE)


def hint(cv):
    """A light bulb: glass, collar and two rays."""
    cv.fill(circle(64, 52, 30), WHITE)
    cv.fill(grow(polygon([(48, 66), (80, 66), (74, 88), (54, 88)]), 3), WHITE)
    cv.fill(rrect(64, 96, 15, 4, 3), WHITE)
    cv.fill(rrect(64, 107, 11, 4, 3), WHITE)
    _cut(cv, polyline([(54, 58), (64, 46), (74, 58)], 5))
    for a in (-50, 50):
        x, y = 64 + 44 * math.sin(math.radians(a)), 52 - 44 * math.cos(math.radians(a))
        x2, y2 = 64 + 56 * math.sin(math.radians(a)), 52 - 56 * math.cos(math.radians(a))
        cv.fill(capsule(x, y, x2, y2, 4), WHITE)


ICONS = {
    "pause": pause, "play": play, "sound_on": sound_on, "sound_off": sound_off,
    "vibration_on": vibration_on, "vibration_off": vibration_off,
    "share": share, "star": star, "lock": lock, "arrow_left": arrow_left,
    "arrow_right": arrow_right, "home": home, "retry": retry, "next": next_,
    "skip": skip, "levels": levels, "gift": gift, "coin": coin, "hand": hand,
    "close": close, "video": video, "shop": shop, "check": check,
    "hint": hint,
}

PURPOSE = {
    "pause": "pause button (level scene)",
    "play": "play button (main menu), resume",
    "sound_on": "sound switch, sound on (btn_on)",
    "sound_off": "sound switch, sound off (btn_off)",
    "vibration_on": "vibration switch, vibration on (main menu)",
    "vibration_off": "vibration switch, vibration off (main menu)",
    "share": "share button (main menu)",
    "star": "rate button and rate pop-up stars",
    "lock": "locked look of a level button",
    "arrow_left": "previous level page",
    "arrow_right": "next level page",
    "home": "back to the main menu",
    "retry": "replay / retry the level",
    "next": "next level",
    "skip": "skip a failed level",
    "levels": "level selection",
    "gift": "gift pop-up",
    "coin": "coin counters (white, tint gold)",
    "hand": "tutorial pointing hand (white with dark outline)",
    "close": "close a panel",
    "video": "watch a rewarded video",
    "shop": "ball skin shop / coin shop",
    "check": "selected skin, confirm",
    "hint": "hint button (level scene)",
}


def icon(name):
    cv = Canvas(S, S)
    ICONS[name](cv)
    return cv
