"""The game's sounds: a music loop and seven short effects."""
import math

from synth import (RATE, add, bell, buffer, fade, lowpass, marimba, noise_burst, normalise,
                   note, sine, soft_square, tone, triangle)

MUSIC_PEAK = 0.38     # music sits under the effects
FX_PEAK = 0.6


def back():
    """8 s loop: 4 bars at 120 bpm, C - Am - F - G, rendered circularly so it loops."""
    beat = 0.5
    total = 16 * beat
    buf = buffer(total)
    chords = [("C3", ["C4", "E4", "G4", "E4"]), ("A2", ["A3", "C4", "E4", "C4"]),
              ("F2", ["F3", "A3", "C4", "A3"]), ("G2", ["G3", "B3", "D4", "B3"])]
    for bar, (root, arp) in enumerate(chords):
        t0 = bar * 4 * beat
        # Bass on beats 1 and 3, with a passing note on the "and" of 4.
        for b in (0, 2):
            add(buf, t0 + b * beat, tone(note(root), 0.9, triangle, attack=0.01, decay=0.5,
                                         release=0.1), 0.55, wrap=True)
        add(buf, t0 + 3.5 * beat, tone(note(root) * 1.5, 0.3, triangle, decay=0.2, release=0.05),
            0.3, wrap=True)
        # Marimba arpeggio in eighths.
        for k in range(8):
            f = note(arp[k % 4]) * (2 if k >= 4 and k % 2 == 1 else 1)
            add(buf, t0 + k * beat / 2, tone(f, 0.45, marimba, attack=0.003, decay=0.16,
                                             release=0.05), 0.22, wrap=True)
    # A light bell tune on top, two phrases.
    tune = [("E5", 0, 1), ("G5", 1, 1), ("A5", 2, 1.5), ("G5", 3.5, 0.5),
            ("E5", 4, 1), ("C5", 5, 1), ("D5", 6, 2),
            ("C5", 8, 1), ("E5", 9, 1), ("A5", 10, 1), ("G5", 11, 1),
            ("F5", 12, 1), ("E5", 13, 1), ("D5", 14, 1), ("B4", 15, 1)]
    for name, at, length in tune:
        add(buf, at * beat, bell(note(name), length * beat + 0.6, decay=0.3 + 0.1 * length, ratio=2.0,
                                 index=1.2),
            0.16, wrap=True)
    # Soft shaker on the off-beats.
    for k in range(16):
        add(buf, k * beat + beat / 2, noise_burst(0.08, 0.02, seed=11 + k, lowpass=0.6), 0.05,
            wrap=True)
    buf = lowpass(buf, 0.55, wrap=True)
    return normalise(buf, MUSIC_PEAK)   # no fades: the loop must join end to start


def complete():
    """Win jingle: a rising arpeggio that lands on a bright chord."""
    buf = buffer(1.9)
    for i, name in enumerate(["C5", "E5", "G5", "C6"]):
        add(buf, i * 0.11, tone(note(name), 0.3, soft_square, decay=0.12, release=0.04), 0.45)
        add(buf, i * 0.11, bell(note(name) * 2, 0.35, decay=0.1), 0.1)
    for name in ["C5", "E5", "G5", "C6"]:
        add(buf, 0.46, tone(note(name), 1.4, marimba, attack=0.01, decay=0.5, release=0.2,
                            vibrato=0.004), 0.28)
    for i, name in enumerate(["E6", "G6", "C7"]):
        add(buf, 0.5 + i * 0.09, bell(note(name), 0.9, decay=0.25), 0.12)
    return normalise(fade(buf, fade_out=0.15), FX_PEAK)


def gameover():
    """Fail: a slow, soft descending phrase that sags at the end."""
    buf = buffer(1.5)
    seq = [("G4", 0.0, 0.25), ("F#4", 0.22, 0.25), ("F4", 0.44, 0.25), ("E4", 0.66, 0.8)]
    for name, at, dur in seq:
        glide = -0.06 if name == "E4" else 0.0
        add(buf, at, tone(note(name), dur, triangle, attack=0.01, decay=0.4, release=0.08,
                          vibrato=0.01 if name == "E4" else 0.0, glide=glide), 0.5)
        add(buf, at, tone(note(name) / 2, dur, sine, attack=0.01, decay=0.4, release=0.08,
                          glide=glide), 0.3)
    return normalise(fade(lowpass(buf, 0.5), fade_out=0.12), FX_PEAK * 0.85)


def click():
    """Short soft tick for buttons."""
    buf = buffer(0.07)
    add(buf, 0, tone(1400, 0.06, sine, attack=0.001, decay=0.012, release=0.005, glide=-0.3), 0.8)
    add(buf, 0, noise_burst(0.02, 0.004, seed=5, lowpass=0.5), 0.35)
    return normalise(fade(buf, 0.001, 0.01), FX_PEAK * 0.7)


def coin():
    """Coin pick-up: two quick rising notes."""
    buf = buffer(0.4)
    add(buf, 0, tone(note("B5"), 0.07, soft_square, attack=0.002, release=0.01), 0.5)
    add(buf, 0.065, tone(note("E6"), 0.33, soft_square, attack=0.002, decay=0.11, release=0.04),
        0.5)
    return normalise(fade(lowpass(buf, 0.6), 0.002, 0.05), FX_PEAK * 0.75)


def goal():
    """A ball parks on its spot: a round 'bloop' and a little two-note chime."""
    buf = buffer(0.6)
    add(buf, 0, tone(300, 0.16, sine, attack=0.003, decay=0.07, release=0.03, glide=1.2), 0.6)
    add(buf, 0.06, bell(note("G5"), 0.45, decay=0.15), 0.3)
    add(buf, 0.14, bell(note("D6"), 0.45, decay=0.18), 0.28)
    return normalise(fade(buf, 0.002, 0.08), FX_PEAK * 0.8)


def gift():
    """Gift pop-up: a sparkling run upwards over a warm chord."""
    buf = buffer(1.4)
    run = ["C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7"]
    for i, name in enumerate(run):
        add(buf, i * 0.055, bell(note(name), 0.5, decay=0.18), 0.18)
    for name in ["F4", "A4", "C5", "E5"]:
        add(buf, 0.0, tone(note(name), 1.35, sine, attack=0.12, decay=0.7, release=0.3,
                           vibrato=0.005), 0.16)
    add(buf, 0.5, bell(note("C7"), 0.9, decay=0.3), 0.14)
    return normalise(fade(buf, 0.01, 0.2), FX_PEAK * 0.85)


def get2xcoins():
    """Doubled coins: a cascade of coin pings climbing to a final ding."""
    buf = buffer(1.0)
    steps = ["E6", "G6", "A6", "B6", "D7"]
    for i, name in enumerate(steps):
        add(buf, i * 0.08, tone(note(name) * 0.5, 0.05, soft_square, attack=0.002, release=0.01),
            0.3)
        add(buf, i * 0.08 + 0.04, tone(note(name), 0.2, soft_square, attack=0.002, decay=0.07,
                                       release=0.03), 0.3)
    add(buf, 0.44, bell(note("E7"), 0.55, decay=0.2), 0.3)
    add(buf, 0.44, tone(note("E6"), 0.5, marimba, decay=0.2, release=0.05), 0.25)
    return normalise(fade(lowpass(buf, 0.65), 0.002, 0.1), FX_PEAK * 0.8)


SOUNDS = {
    "back": (back, "background music loop (as_back), ~8 s, loops seamlessly"),
    "complete": (complete, "level won (as_complete)"),
    "gameover": (gameover, "level lost (as_gameover)"),
    "click": (click, "button click (as_click)"),
    "gift": (gift, "gift pop-up shown (as_gift)"),
    "get2xcoins": (get2xcoins, "doubling reward granted (as_get2xcoins)"),
    "coin": (coin, "coin picked up (as_coin)"),
    "goal": (goal, "ball parked on its spot (as_goal)"),
}
