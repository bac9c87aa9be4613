"""A set of paths ends the same way at any display rate: the level bot's
winning plans, drawn the same way, win all 49 levels at frame times from
1/30 to 1/144 s and with frame times jittering from 4 to 50 ms, and leave
the very save the 1/60 s run leaves (coins, levels, counters)."""
import json
import os
import subprocess
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

BINARY = os.environ.get("TINTRAIL_BINARY", "build/tintrail")

RUNS = [("1/60", ["--dt", repr(1 / 60)])] + \
       [("1/%d" % hz, ["--dt", repr(1 / hz)]) for hz in (30, 40, 50, 90, 120, 144)] + \
       [("4-50 ms", ["--dt-range", "0.004", "0.05"])]


def autoplay(extra):
    with tempfile.TemporaryDirectory(prefix="tintrail-rate-") as data:
        run = subprocess.run([BINARY, "--headless", "--autoplay", "--seed", "1", "--data-dir", data] + extra,
                             capture_output=True, text=True, timeout=600)
        shown = subprocess.run([BINARY, "--print-save", os.path.join(data, "player.dat")],
                               capture_output=True, text=True, timeout=60)
        record = json.loads(shown.stdout) if shown.returncode == 0 else None
        return run, record


class FrameRate(unittest.TestCase):
    def test_every_display_rate_wins_every_level_with_the_same_save(self):
        with ThreadPoolExecutor(max(1, min(4, os.cpu_count() or 1))) as pool:
            results = dict(zip([name for name, _ in RUNS], pool.map(lambda r: autoplay(r[1]), RUNS)))
        reference = results["1/60"][1]
        self.assertIsNotNone(reference)
        self.assertEqual(reference["current_level"], 50)
        for name, (run, record) in results.items():
            with self.subTest(frame_time=name):
                last = run.stdout.strip().splitlines()[-1:] or [""]
                self.assertEqual(last[0], "autoplay: 49 won, 0 failed", run.stdout[-2000:] + run.stderr[-2000:])
                self.assertEqual(record, reference)


if __name__ == "__main__":
    unittest.main()
