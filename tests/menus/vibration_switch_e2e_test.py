"""The main menu's vibration switch, beside the sound switch: on until the
player turns it off, the button shown is the one for the state, and the
choice is kept in the preferences across runs."""
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tools"))
from driver import Game  # noqa: E402

SWITCH = "/Canvas/VibrationOn", "/Canvas/VibrationOff"


def shown(g):
    """Which of the two buttons shows: 'on', 'off' or both/neither."""
    active = {p: g.find(path=p)[0]["activeInHierarchy"] if g.find(path=p) else False for p in SWITCH}
    return {(True, False): "on", (False, True): "off"}.get((active[SWITCH[0]], active[SWITCH[1]]), repr(active))


class VibrationSwitch(unittest.TestCase):
    def test_turned_off_and_on_and_kept_across_runs(self):
        with tempfile.TemporaryDirectory(prefix="tintrail-vibration-") as d:
            with Game(scene="MAINMENU", data_dir=d) as g:
                g.step(120)  # the title slides in over the top row first
                self.assertEqual(shown(g), "on")
                self.assertNotEqual(g.request("prefs")["prefs"].get("vibration"), 0)
                g.press(component="VibrationSwitch", operation="TurnOff")
                g.step(2)
                self.assertEqual(shown(g), "off")
                self.assertEqual(g.request("prefs")["prefs"]["vibration"], 0)
            with Game(scene="MAINMENU", data_dir=d) as g:
                g.step(120)  # the title slides in over the top row first
                self.assertEqual(shown(g), "off", "the choice outlives the run")
                g.press(component="VibrationSwitch", operation="TurnOn")
                g.step(2)
                self.assertEqual(shown(g), "on")
                self.assertEqual(g.request("prefs")["prefs"]["vibration"], 1)


if __name__ == "__main__":
    unittest.main()
