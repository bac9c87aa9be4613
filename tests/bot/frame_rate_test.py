"""A set of paths ends the same way at any display rate: the level bot's
winning plans, drawn the same way, win every level of every pack at frame
times from 1/30 to 1/144 s and with frame times jittering from 4 to 50 ms,
and leave the very save the 1/60 s run leaves (coins, levels, counters) and
the same stars in the progress book: three on every level."""
import json
import os
import subprocess
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

BINARY = os.environ.get("TINTRAIL_BINARY", "build/tintrail")
SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))


def level_count():
    """Levels in every pack of the content."""
    with open(os.path.join(SOURCE, "content", "packs.json")) as f:
        folders = [os.path.join(SOURCE, "content", p["levels"]) for p in json.load(f)["packs"]]
    return sum(len([n for n in os.listdir(d) if n.endswith(".json")]) for d in folders)

RUNS = [("1/60", ["--dt", repr(1 / 60)])] + \
       [("1/%d" % hz, ["--dt", repr(1 / hz)]) for hz in (30, 40, 50, 90, 120, 144)] + \
       [("4-50 ms", ["--dt-range", "0.004", "0.05"])]


def autoplay(extra):
    with tempfile.TemporaryDirectory(prefix="tintrail-rate-") as data:
        run = subprocess.run([BINARY, "--headless", "--autoplay", "--pack", "all", "--seed", "1", "--data-dir", data] +
                             extra, capture_output=True, text=True, timeout=600)
        shown = subprocess.run([BINARY, "--print-save", os.path.join(data, "player.dat")],
                               capture_output=True, text=True, timeout=60)
        record = json.loads(shown.stdout) if shown.returncode == 0 else None
        stars = None
        if os.path.exists(os.path.join(data, "progress.json")):
            with open(os.path.join(data, "progress.json")) as f:
                stars = {p: v["stars"] for p, v in json.load(f)["sections"]["packs"].items()}
        return run, (record, stars)


class FrameRate(unittest.TestCase):
    def test_every_display_rate_wins_every_level_with_the_same_save(self):
        with ThreadPoolExecutor(max(1, min(4, os.cpu_count() or 1))) as pool:
            results = dict(zip([name for name, _ in RUNS], pool.map(lambda r: autoplay(r[1]), RUNS)))
        reference = results["1/60"][1]
        record, stars = reference
        self.assertIsNotNone(record)
        self.assertEqual(record["current_level"], 50)
        levels = level_count()
        self.assertEqual(sum(len(s) for s in stars.values()), levels)
        self.assertEqual({n for s in stars.values() for n in s.values()}, {3})
        for name, (run, saved) in results.items():
            with self.subTest(frame_time=name):
                last = run.stdout.strip().splitlines()[-1:] or [""]
                self.assertEqual(last[0], "autoplay: %d won, 0 failed" % levels, run.stdout[-2000:] + run.stderr[-2000:])
                self.assertEqual(saved, reference)


if __name__ == "__main__":
    unittest.main()
