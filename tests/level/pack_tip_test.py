"""A piece new to the player is told in words on the pack level that brings
it: a banner with the pack's "teach" line for that level stands over the
board while it is played (not on other levels, not while the tutorial's own
hints show, and not under a panel)."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.environ.get("TINTRAIL_SOURCE", "."), "tools"))
from driver import Game, default_binary  # noqa: E402

SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
with open(os.path.join(SOURCE, "content", "packs.json")) as f:
    PACKS = json.load(f)["packs"]


def play(data, pack, level, tutorial_done=True):
    book = {"dailies": {"won": []}, "playing": {"pack": pack}}
    if pack != "first":
        book["packs"] = {pack: {"open": level, "next": level, "stars": {}}}
    with open(os.path.join(data, "progress.json"), "w") as f:
        json.dump({"format": "tintrail-progress", "version": 1, "sections": book}, f)
    with open(os.path.join(data, "prefs.txt"), "w") as f:
        f.write("tintrail-prefs 1\nsound 0\ntutorial %d\n" % (1 if tutorial_done else 0))
    if pack == "first" and level > 1:
        with Game(data_dir=data, scene="MAINMENU") as g:
            g.request("save_set", record={"current_level": level, "temp_level": level})
    return Game(data_dir=data, scene="LEVEL_PLAY")


def tip(g):
    """The banner's text while it shows, else None."""
    shown = {t["path"]: t["text"] for t in g.request("ui")["texts"]}
    return shown.get("/Canvas/PackTip/Text")


class PackTip(unittest.TestCase):
    def test_each_new_piece_is_told_on_the_level_that_brings_it(self):
        taught = [p for p in PACKS if p.get("teach")]
        self.assertEqual({p["id"] for p in taught}, {p["id"] for p in PACKS} - {"first"}, "every pack's piece is told")
        cases = [(p["id"], int(n), says) for p in taught for n, says in p["teach"].items()]
        cases += [(taught[0]["id"], 3, None), ("first", 1, None)]
        for pack, level, says in cases:
            with self.subTest(pack=pack, level=level), tempfile.TemporaryDirectory() as data, play(data, pack, level) as g:
                g.advance(0.6)
                self.assertEqual(tip(g), says)

    def test_it_gives_way_to_the_tutorial_and_to_a_panel(self):
        pack = next(p for p in PACKS if p.get("teach"))
        with tempfile.TemporaryDirectory() as data:
            with play(data, pack["id"], 1, tutorial_done=False) as g:
                g.advance(0.6)
                self.assertIsNone(tip(g), "the tutorial's first hint stands there")
            with play(data, pack["id"], 1) as g:
                g.advance(0.6)
                g.request("press", component="LevelUiManager", operation="Pause")
                g.advance(0.6)
                self.assertIsNone(tip(g), "not under the pause panel")
                g.request("press", component="LevelUiManager", operation="Resume")
                g.advance(0.6)
                self.assertEqual(tip(g), pack["teach"]["1"])

    def test_a_teaching_for_no_level_of_the_pack_is_a_content_error(self):
        for teach, says in [({"26": "x"}, "/packs/1/teach/26: expected a level number from 1 to 25"),
                            ({"0": "x"}, "/packs/1/teach/0: expected a level number"),
                            ({"1x": "x"}, "/packs/1/teach/1x: expected a level number"),
                            ({"1": ""}, "/packs/1/teach/1: expected a text"),
                            ("x", "/packs/1/teach: expected {")]:
            with self.subTest(teach=teach), tempfile.TemporaryDirectory() as top:
                content = os.path.join(top, "content")
                os.mkdir(content)
                for name in os.listdir(os.path.join(SOURCE, "content")):
                    if name != "packs.json":
                        os.symlink(os.path.abspath(os.path.join(SOURCE, "content", name)), os.path.join(content, name))
                packs = json.loads(json.dumps(PACKS))
                packs[1]["teach"] = teach
                with open(os.path.join(content, "packs.json"), "w") as f:
                    json.dump({"packs": packs}, f)
                r = subprocess.run([default_binary(), "--headless", "--content", content, "--scene", "PACKS", "--frames", "2",
                                    "--data-dir", top], capture_output=True, text=True, timeout=120)
                self.assertEqual(r.returncode, 3, r.stderr)
                self.assertIn("packs.json: " + says, r.stderr)


if __name__ == "__main__":
    unittest.main()
