#!/usr/bin/env python3
"""What lies on the ground is drawn in layers a player can read: the ground
lowest, mud and boost on it, and everything a ball meets or aims at (spots,
switches, walls, tracks, coins, path dots, gates, sweepers, balls) above
them, so mud laid across a spot never hides it."""
import json
import os
import unittest

SOURCE = os.environ.get("TINTRAIL_SOURCE",
                        os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..")))
PREFABS = os.path.join(SOURCE, "content", "prefabs")
ZONES = ["mud", "boost"]
ON_TOP = ["spot", "switch", "wall", "wall_disc", "sweeper_track", "sweeper_ring", "sweeper_arrow", "coin",
          "path_dot", "hint_dot", "gate", "sweeper", "ball"]


def order(name):
    with open(os.path.join(PREFABS, name + ".json")) as f:
        sprite = next(c for c in json.load(f)["components"] if c["type"] == "SpriteRenderer")
    return sprite.get("sortingOrder", 0)


class GroundLayers(unittest.TestCase):
    def test_zones_lie_on_the_ground_and_under_everything_else(self):
        for zone in ZONES:
            self.assertGreater(order(zone), order("ground"), zone)
            for thing in ON_TOP:
                with self.subTest(zone=zone, thing=thing):
                    self.assertGreater(order(thing), order(zone), "%s drawn under %s" % (thing, zone))


if __name__ == "__main__":
    unittest.main()
