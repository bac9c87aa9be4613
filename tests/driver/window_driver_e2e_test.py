"""The window's driver under a virtual display reads its requests as the
headless one does: a line over 1 MiB is refused without being kept whole,
and the requests after it are answered; at the end of input the program
exits 0 (the reader thread is joined, not left running)."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tools"))
from driver import default_binary  # noqa: E402


XSCREEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "xscreen.py")


@unittest.skipUnless(shutil.which("Xvfb"), "needs Xvfb")
class WindowDriverLines(unittest.TestCase):
    def test_a_long_line_is_refused_and_the_next_answered(self):
        with tempfile.TemporaryDirectory(prefix="tintrail-window-driver-") as d:
            lines = ['{"op":"state"}', "x" * (1 << 20 | 7), '{"op":"requests"}', '{"op":"quit"}']
            run = subprocess.run([sys.executable, XSCREEN, default_binary(), "--driver", "--scene", "demo", "--data-dir", d,
                                  "--seed", "1"], input="\n".join(lines) + "\n", capture_output=True, text=True,
                                 timeout=120)
            self.assertEqual(run.returncode, 0, run.stderr[-2000:])
            answers = run.stdout.strip().splitlines()
            self.assertEqual(len(answers), 4, answers)
            self.assertIn('"scene":"demo"', answers[0].replace(" ", ""))
            self.assertIn("line longer than 1048576 bytes", answers[1])
            self.assertIn('"requests"', answers[2])


if __name__ == "__main__":
    unittest.main()
