"""Every level of the packs of the pieces, played through the game by the
solver's plan (the bot's: the shortest at the usual margin), is won."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.environ.get("TINTRAIL_SOURCE", "."), "tools"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from piece_play import SOURCE, Bench  # noqa: E402


class PackReplay(unittest.TestCase):
    def replay(self, pack):
        bench = Bench()
        self.addCleanup(bench.close)
        folder = os.path.join(SOURCE, "content", "levels", pack)
        files = sorted(f for f in os.listdir(folder) if f.startswith("level_"))
        self.assertEqual(len(files), 25)
        for name in files:
            with self.subTest(level=name):
                with open(os.path.join(folder, name)) as f:
                    bench.put(f.read())
                _, (outcome, _) = bench.play(bench.plan())
                self.assertEqual(outcome, "won")

    def test_walls(self):
        self.replay("walls")

    def test_sweepers(self):
        self.replay("sweepers")

    def test_mud_and_boost(self):
        self.replay("mud_boost")

    def test_gates(self):
        self.replay("gates")


if __name__ == "__main__":
    unittest.main()
