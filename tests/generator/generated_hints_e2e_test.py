"""A hand following the hints with 0.2 units of error wins at least nine
generated levels in ten, in bands 2 to 5 (the bot through the program, each
band on its own thread). Apart from the code tests so that each runs on its
own and in parallel with the others."""
import os
import re
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from generated_e2e_test import BINARY, code  # noqa: E402


def hint_run(band, levels, seed):
    with tempfile.TemporaryDirectory(prefix="tintrail-code-hints-") as data:
        r = subprocess.run([BINARY, "--headless", "--autoplay", "--code", code(band, 1000), "--levels", "1-%d" % levels,
                            "--hints", "0.2", "--seed", str(seed), "--data-dir", data],
                           capture_output=True, text=True, timeout=600)
        return r.stdout


class GeneratedHints(unittest.TestCase):
    def test_a_hand_following_the_hints_wins_nine_generated_levels_in_ten(self):
        bands = [2, 3, 4, 5]
        with ThreadPoolExecutor(len(bands)) as pool:
            outs = list(pool.map(lambda b: hint_run(b, 15, 40 + b), bands))
        won = sum(len(re.findall(r"^level \d+: won", o, re.M)) for o in outs)
        lost = [m for o in outs for m in re.findall(r"^level \d+: failed: (.*)$", o, re.M)]
        self.assertEqual(won + len(lost), 15 * len(bands), "every level is played once")
        for why in lost:
            # A ball driven into another or a piece, the hint giving up on what was drawn, or a
            # stroke along a wall that the hand's error kept putting too near it.
            self.assertRegex(why, "the balls touched|no route from the paths drawn|stroke was refused")
        self.assertGreaterEqual(won * 10, (won + len(lost)) * 9, "lost: %s" % lost)


if __name__ == "__main__":
    unittest.main()
