#!/usr/bin/env python3
"""The seven ball colours stay apart on the ground, also in simulated
colour-blind vision, and docs/colors.md shows the figures of the palette
the game ships."""
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("TINTRAIL_SOURCE",
                        os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..")))
TOOL = os.path.join(SOURCE, "tools", "colors", "palette.py")


class Palette(unittest.TestCase):
    def test_every_pair_and_the_ground_clear_the_floors(self):
        r = subprocess.run([sys.executable, TOOL], capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def test_a_palette_with_look_alikes_is_refused(self):
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
            # The HTML colour names: pale pink, brown next to red, white on a light ground.
            f.write('{"Red": "#FF0000", "Yellow": "#FFFF00", "Blue": "#0000FF", "Pink": "#FFC0CB",'
                    ' "Brown": "#A52A2A", "Purple": "#800080", "White": "#FFFFFF"}')
        try:
            r = subprocess.run([sys.executable, TOOL, "--colors", f.name], capture_output=True, text=True)
        finally:
            os.unlink(f.name)
        self.assertEqual(r.returncode, 1)
        self.assertIn("Pink", r.stdout)

    def test_the_table_in_docs_is_current(self):
        with tempfile.TemporaryDirectory() as d:
            out = os.path.join(d, "colors.md")
            subprocess.run([sys.executable, TOOL, "--markdown", out], capture_output=True, check=False)
            with open(out) as a, open(os.path.join(SOURCE, "docs", "colors.md")) as b:
                self.assertEqual(a.read(), b.read(), "run tools/colors/palette.py --markdown docs/colors.md")


if __name__ == "__main__":
    unittest.main()
