"""Small synthesiser: oscillators, envelopes, mixing, a 16-bit WAV writer and
an Ogg Vorbis writer (through oggenc, from Debian's vorbis-tools)."""
import io
import math
import shutil
import struct
import subprocess
import wave
import zlib

RATE = 22050
TAU = 2 * math.pi


def note(name):
    """Frequency of a note name such as "C5", "F#4" or "Bb3" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    n = steps[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        n += 1
        rest = rest[1:]
    elif rest[0] == "b":
        n -= 1
        rest = rest[1:]
    return 440.0 * 2 ** ((n + 12 * (int(rest) - 4)) / 12.0)


class Noise:
    """Fixed pseudo-random stream (same sound on every run)."""

    def __init__(self, seed=1):
        self.s = seed

    def next(self):
        self.s = (self.s * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.s / 2147483648.0 - 1.0


def buffer(seconds):
    return [0.0] * int(round(seconds * RATE))


def add(buf, start, samples, gain=1.0, wrap=False):
    """Mix samples into buf at time start (s); wrap=True folds tails around (loops)."""
    i0 = int(round(start * RATE))
    n = len(buf)
    for k, v in enumerate(samples):
        i = i0 + k
        if wrap:
            i %= n
        elif i >= n:
            break
        buf[i] += v * gain


def tone(freq, dur, wave_fn, attack=0.005, decay=None, release=0.03, vibrato=0.0,
         glide=0.0, harmonics=None):
    """One note: oscillator wave_fn(phase) under an attack / exponential decay envelope.

    decay: time constant in seconds of the exponential fall (None = hold).
    glide: relative pitch change over the note (-0.1 = falls by 10 %).
    """
    n = int(dur * RATE)
    out = [0.0] * n
    phase = 0.0
    rel_n = max(1, int(release * RATE))
    att_n = max(1, int(attack * RATE))
    for i in range(n):
        t = i / RATE
        f = freq * (1 + glide * t / dur)
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * 5.5 * t)
        phase += f / RATE
        env = min(1.0, i / att_n)
        if decay:
            env *= math.exp(-t / decay)
        if i > n - rel_n:
            env *= (n - i) / rel_n
        out[i] = wave_fn(phase % 1.0) * env
    return out


def sine(p):
    return math.sin(TAU * p)


def triangle(p):
    return 4 * abs(p - 0.5) - 1


def soft_square(p):
    s = TAU * p
    return (math.sin(s) + math.sin(3 * s) / 9 + math.sin(5 * s) / 25) * 0.9


def marimba(p):
    s = TAU * p
    return math.sin(s) + 0.25 * math.sin(4 * s)


def bell(freq, dur, decay=0.35, gain=1.0, ratio=3.5, index=2.5):
    """FM bell: bright attack that mellows as it rings."""
    n = int(dur * RATE)
    out = [0.0] * n
    rel_n = int(0.02 * RATE)
    for i in range(n):
        t = i / RATE
        env = math.exp(-t / decay) * min(1.0, i / 40.0)
        if i > n - rel_n:
            env *= (n - i) / rel_n
        idx = index * math.exp(-t / (decay * 0.5))
        out[i] = gain * env * math.sin(TAU * freq * t + idx * math.sin(TAU * freq * ratio * t))
    return out


def noise_burst(dur, decay, seed=3, lowpass=0.3):
    rnd = Noise(seed)
    n = int(dur * RATE)
    out = [0.0] * n
    y = 0.0
    for i in range(n):
        y += lowpass * (rnd.next() - y)
        out[i] = y * math.exp(-(i / RATE) / decay)
    return out


def fade(buf, fade_in=0.004, fade_out=0.03):
    n = len(buf)
    a = max(1, int(fade_in * RATE))
    b = max(1, int(fade_out * RATE))
    for i in range(min(a, n)):
        buf[i] *= i / a
    for i in range(min(b, n)):
        buf[n - 1 - i] *= i / b
    return buf


def normalise(buf, peak):
    m = max(abs(v) for v in buf) or 1.0
    k = peak / m
    return [v * k for v in buf]


def lowpass(buf, alpha, wrap=False):
    """One-pole low-pass; wrap=True runs it twice round so a loop stays seamless."""
    y = 0.0
    if wrap:
        for v in buf:
            y += alpha * (v - y)
    out = []
    for v in buf:
        y += alpha * (v - y)
        out.append(y)
    return out


def wav_bytes(buf):
    """The samples as a 16-bit mono PCM WAV file, in memory."""
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = bytearray()
        for v in buf:
            s = int(round(max(-1.0, min(1.0, v)) * 32767))
            frames += struct.pack("<h", s)
        w.writeframes(bytes(frames))
    return out.getvalue()


# Vorbis quality 6 (about 110 kbit/s for CD audio; ours is mono 22 kHz):
# no audible difference from the 16-bit source on any of the game's sounds.
OGG_QUALITY = 6


def write_ogg(path, buf):
    """Ogg Vorbis from the 16-bit samples. The same bytes on every run: the
    stream's serial number comes from the file name (oggenc picks a random
    one otherwise) and nothing else in the file varies with the run."""
    oggenc = shutil.which("oggenc")
    if not oggenc:
        raise SystemExit("oggenc not found: install vorbis-tools (scripts/deps.sh lists it)")
    serial = zlib.crc32(path.rsplit("/", 1)[-1].encode()) & 0x7FFFFFFF
    subprocess.run([oggenc, "--quiet", "--quality", str(OGG_QUALITY), "--serial", str(serial),
                    "--output", path, "-"], input=wav_bytes(buf), check=True)
