"""The run's random seed: from the clock for each launch unless --seed is
given, so the first gift differs from launch to launch while tests and the
bot stay repeatable."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tools"))
from driver import Game  # noqa: E402


def seed_of(**how):
    with Game(scene="demo", **how) as g:
        return g.state()["seed"]


class Seed(unittest.TestCase):
    def test_each_launch_draws_its_own_seed_unless_one_is_given(self):
        self.assertEqual(seed_of(seed=7), "7")
        drawn = {seed_of(seed=None) for _ in range(3)}
        self.assertEqual(len(drawn), 3, drawn)
        self.assertNotIn("1", drawn)


if __name__ == "__main__":
    unittest.main()
