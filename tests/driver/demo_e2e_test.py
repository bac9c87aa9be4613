"""The automation driver end to end on the engine's demo scene: press a
button through real touches, watch the panel pop in, read texts, take a
screenshot, and survive bad input."""
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.join(os.environ.get("TINTRAIL_SOURCE", "."), "tools"))
from driver import DriverError, Game  # noqa: E402


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    return struct.unpack(">II", head[16:24])


def panel(g, path):
    for p in g.request("ui")["panels"]:
        if p["path"] == path:
            return p
    raise AssertionError("no panel " + path)


class Demo(unittest.TestCase):
    def test_press_pops_the_panel_in_and_the_screenshot_shows_it(self):
        with Game(scene="demo") as g:
            g.step(5)
            self.assertFalse(panel(g, "/Canvas/Panel")["active"])
            where = g.request("locate", component="PanelOpener", operation="Open")
            self.assertFalse(panel(g, "/Canvas/Panel")["active"])  # locating touches nothing
            answer = g.press(component="PanelOpener", operation="Open")
            self.assertEqual(answer["pressed"], "/Canvas/Open")
            self.assertEqual((where["path"], where["at"]), (answer["pressed"], answer["at"]))
            playing = [s["clip"] for s in g.request("sounds")["playing"]]
            self.assertIn("sounds/click.ogg", playing)
            alphas = []
            for _ in range(35):
                g.step()
                alphas.append(panel(g, "/Canvas/Panel")["alpha"])
            self.assertTrue(all(b >= a for a, b in zip(alphas, alphas[1:])), alphas)
            self.assertLess(alphas[0], 0.5)
            self.assertEqual(alphas[-1], 1.0)
            texts = {t["path"]: t["text"] for t in g.request("ui")["texts"]}
            self.assertEqual(texts["/Canvas/Panel/Frame/Heading"], "Hello from a panel")
            shot = os.path.join(g.data_dir, "demo.png")
            g.request("screenshot", path=shot)
            self.assertEqual(png_size(shot), (540, 960))
            # The panel's close button now covers nothing and closes it.
            g.press(path="/Canvas/Panel/Frame/Close")
            g.advance(0.6)
            self.assertFalse(panel(g, "/Canvas/Panel")["active"])

    def test_press_says_why_a_button_cannot_be_pressed(self):
        with Game(scene="demo") as g:
            g.step(2)
            cases = [
                (dict(component="PanelOpener", operation="Nope"), "no button"),
                (dict(path="/Canvas/Panel/Frame/Close"), "hidden"),
            ]
            for how, why in cases:
                with self.assertRaises(DriverError) as err:
                    g.press(**how)
                self.assertIn(why, str(err.exception))
            g.press(component="PanelOpener", operation="Open")
            g.advance(0.6)
            # The open panel lies over the button that opened it.
            with self.assertRaises(DriverError) as err:
                g.press(path="/Canvas/Open")
            self.assertIn("covered", str(err.exception))

    def test_a_press_on_a_button_still_growing_says_it_missed(self):
        with Game(scene="demo") as g:
            g.step(2)
            g.press(component="PanelOpener", operation="Open")
            # The frame is still small (its first step): the close button
            # grows out from under the touch before the finger lifts.
            with self.assertRaises(DriverError) as err:
                g.press(path="/Canvas/Panel/Frame/Close")
            self.assertIn("did not click /Canvas/Panel/Frame/Close", str(err.exception))
            g.advance(0.6)
            self.assertEqual(panel(g, "/Canvas/Panel")["alpha"], 1.0)  # nothing closed it
            self.assertEqual(g.press(path="/Canvas/Panel/Frame/Close")["pressed"], "/Canvas/Panel/Frame/Close")
            g.advance(0.6)
            self.assertFalse(panel(g, "/Canvas/Panel")["active"])

    def test_malformed_lines_get_errors_and_a_huge_line_is_refused(self):
        with Game(scene="demo") as g:
            for line in ["nonsense", "42", '{"op":7}', '{"op":"step","frames":-3}',
                         '{"op":"touch","phase":"sideways","at":[1,1]}', '{"op":"find","path":5}']:
                a = g.send_line(line)
                self.assertFalse(a["ok"], line)
            a = g.send_line('{"op":"log","pad":"' + "x" * (1 << 21) + '"}')
            self.assertFalse(a["ok"])
            self.assertIn("longer than", a["error"])
            self.assertEqual(g.state()["scene"], "demo")
        # End of input: the program exits 0.
        self.assertEqual(g.proc.returncode, 0)

    def test_time_step_and_frame_counts_are_bounded(self):
        with Game(scene="demo") as g:
            g.step(1)
            before = g.state()
            refused = [
                ('{"op":"set_dt","dt":1e-300}', "from 0.0001 to 1"),
                ('{"op":"set_dt","dt":0.000001}', "from 0.0001 to 1"),
                ('{"op":"set_dt","dt":0}', "from 0.0001 to 1"),
                ('{"op":"set_dt","dt":-0.5}', "from 0.0001 to 1"),
                ('{"op":"set_dt","dt":2}', "from 0.0001 to 1"),
                ('{"op":"set_dt","dt":1e999}', "bad request"),
                ('{"op":"advance","seconds":100000}', "at most 1000000"),
                ('{"op":"advance","seconds":1e999}', "bad request"),
                ('{"op":"advance","seconds":-1}', "from 0 to 100000"),
                ('{"op":"step","frames":10000000}', "from 0 to 1000000"),
                ('{"op":"step","frames":1.5}', "whole number"),
                ('{"op":"touch","phase":"down","at":[1,1],"frames":2000000}', "from 0 to 1000000"),
                ('{"op":"back","frames":1e12}', "from 0 to 1000000"),
                ('{"op":"drag","points":[[1,1],[2,2]],"then":9e18}', "from 0 to 1000000"),
                ('{"op":"touch","phase":"down","at":[1e300,1]}', "within 10000000"),
                ('{"op":"drag","points":[[1,1],[2,-1e39]]}', "within 10000000"),
                ('{"op":"press","component":"PanelOpener","operation":"Open","arg":4294967296}', "no button"),
            ]
            for line, why in refused:
                a = g.send_line(line)
                self.assertFalse(a["ok"], line)
                self.assertIn(why, a["error"], line)
            after = g.state()
            self.assertEqual((after["dt"], after["frame"]), (before["dt"], before["frame"]),
                             "a refused request changes nothing")
            # The smallest step is usable, and what a request may run is answered at once.
            self.assertAlmostEqual(g.request("set_dt", dt=0.0001)["dt"], 0.0001)
            a = g.send_line('{"op":"advance","seconds":100000}')
            self.assertRegex(a["error"], r"runs 99999\d{4} frames; one request runs at most 1000000$")
            self.assertEqual(g.request("advance", seconds=0.01)["frames"], 100)
            self.assertEqual(g.request("advance", seconds=1e-300)["frames"], 0)
            self.assertEqual(g.request("log", since=1e300)["lines"], [])
            log = g.request("log", since=0)
            self.assertEqual((log["first"], log["next"]), (0, len(log["lines"])))


if __name__ == "__main__":
    unittest.main()
