"""The pack list through the automation driver, as a player meets it: the
main menu's Play opens the list; the first pack is open and a pack opens
once the one before is half won; a pack's level selection has as many
buttons and pages as its levels; its progress and stars go to the progress
book while the save record's counters stay the first pack's. The game's
content with a small second pack made of three of the first pack's levels."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "level_ui"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
from driver import DriverError, Game  # noqa: E402
from play_helpers import play_plan, save, solve_level, texts, wait_for_panel  # noqa: E402

SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.normpath(os.path.join(HERE, "..", "..")))
CARD = "/Canvas/Pack%d"


def content_with_a_second_pack():
    """A content folder whose packs.json adds the pack, and whose menu scenes
    are written for it (the pack list has a card per pack)."""
    top = tempfile.mkdtemp(prefix="tintrail-packs-content-")
    root = os.path.join(top, "content")
    os.mkdir(root)
    src = os.path.join(SOURCE, "content")
    for name in os.listdir(src):
        if name not in ("packs.json", "scenes"):
            os.symlink(os.path.join(src, name), os.path.join(root, name))
    shutil.copytree(os.path.join(src, "scenes"), os.path.join(root, "scenes"))
    os.mkdir(os.path.join(root, "sample"))
    for n in (1, 2, 3):
        os.symlink(os.path.join(src, "levels", "level_%02d.json" % n), os.path.join(root, "sample", "s%d.json" % n))
    with open(os.path.join(src, "packs.json")) as f:
        packs = json.load(f)
    packs["packs"] = packs["packs"][:1] + [{"id": "sample", "name": "Sample", "idea": "Three known levels",
                                            "levels": "sample/", "picture": packs["packs"][0]["picture"]}]
    with open(os.path.join(root, "packs.json"), "w") as f:
        json.dump(packs, f)
    subprocess.run([sys.executable, os.path.join(SOURCE, "tools", "scenes", "menu_scenes.py"), "--root", top],
                   check=True, capture_output=True)
    return top


class Packs(unittest.TestCase):
    def setUp(self):
        self.content = content_with_a_second_pack()
        self.data = tempfile.mkdtemp(prefix="tintrail-packs-")
        self.addCleanup(shutil.rmtree, self.content)
        self.content = os.path.join(self.content, "content")
        self.addCleanup(shutil.rmtree, self.data)

    def game(self, scene="PACKS"):
        g = Game(data_dir=self.data, scene=scene, extra=["--content", self.content])
        self.addCleanup(g.close)
        g.advance(0.2)
        return g

    def game_after(self, record):
        """The pack list of a game whose save record was set to `record` by
        an earlier run."""
        with Game(data_dir=self.data, scene="MAINMENU", extra=["--content", self.content]) as g:
            g.request("save_set", record=record)
        return self.game()

    def card(self, g, k):
        """What card k shows: progress, stars, locked, the lock's reason."""
        t = {x["path"]: x["text"] for x in g.request("ui")["texts"]}
        lock = g.find(path=CARD % k + "/Lock")[0]
        return (t[CARD % k + "/Progress"], t[CARD % k + "/Stars"], lock["active"],
                t.get(CARD % k + "/Lock/Why", ""))

    def test_the_menu_leads_to_the_packs_and_a_pack_opens_when_the_one_before_is_half_won(self):
        g = self.game("MAINMENU")
        g.advance(1.0)
        g.press(component="UiMenu", operation="Play")
        self.assertEqual(g.state()["scene"], "PACKS")
        self.assertEqual(self.card(g, 1), ("0 / 49", "0 / 147", False, ""))
        self.assertEqual(self.card(g, 2), ("0 / 3", "0 / 9", True, "Win 25 levels of First Trails"))
        with self.assertRaises(DriverError):  # a locked pack's card takes no tap
            g.press(component="PackList", operation="Open", arg=1)
        g.close()
        # 24 levels won: still locked; 25: open.
        for current, locked in ((25, True), (26, False)):
            with self.subTest(won=current - 1):
                g = self.game_after({"current_level": current, "temp_level": current})
                self.assertEqual(self.card(g, 2)[2], locked)
                self.assertEqual(self.card(g, 1)[0], "%d / 49" % (current - 1))
                g.close()

    def test_a_packs_levels_keep_their_progress_in_the_book(self):
        g = self.game_after({"current_level": 30, "temp_level": 12})
        g.press(component="PackList", operation="Open", arg=1)
        self.assertEqual(g.state()["scene"], "LEVEL_SELECTION")
        g.advance(7.2)  # the loading cover
        self.assertTrue(g.find(path="/Canvas/Page1/Level3")[0]["active"])
        self.assertFalse(g.find(path="/Canvas/Page1/Level4")[0]["active"], "no button beyond the pack's levels")
        self.assertFalse(g.find(path="/Canvas/BtnRight")[0]["active"], "one page")
        self.assertEqual(texts(g)["Caption"], "LEVELS 1 - 3")
        with self.assertRaises(DriverError):  # level 2 is locked
            g.press(component="LevelSelection", operation="Play", arg=2)
        g.press(component="LevelSelection", operation="Play", arg=1)
        g.advance(0.1)
        self.assertEqual(g.state()["scene"], "LEVEL_PLAY")
        solve_level(g)
        wait_for_panel(g, "CompletePanel")
        book = g.request("progress")["book"]["sections"]
        self.assertEqual(book["playing"], {"pack": "sample"})
        self.assertEqual(book["packs"]["sample"], {"open": 2, "next": 2, "stars": {"1": 3}})
        record = save(g)
        self.assertEqual((record["current_level"], record["temp_level"]), (30, 12), "the first pack's counters")
        # Next plays the pack's level 2.
        g.press(component="LevelUiManager", operation="NextLevel")
        g.advance(0.7)  # the win panel pops out
        self.assertEqual(g.field("/LevelDetailManager", "LevelDetailManager", "temp_level"), 2)
        self.assertEqual(texts(g)["LevelText"], "Level 2")
        g.press(component="LevelUiManager", operation="Pause")
        g.advance(0.6)
        g.press(component="LevelUiManager", operation="Levels")
        g.advance(0.1)
        g.press(component="LevelSelection", operation="Menu")
        g.advance(0.2)
        self.assertEqual(g.state()["scene"], "PACKS")
        self.assertEqual(self.card(g, 2)[:3], ("1 / 3", "3 / 9", False))
        self.assertEqual(texts(g)["TotalStars"], "3 / 156")

    def test_the_last_packs_ending_is_the_games(self):
        # Every level of the first pack won: with the last pack's, the game is done.
        g = self.game_after({"current_level": 50, "temp_level": 12})
        g.press(component="PackList", operation="Open", arg=1)
        g.advance(7.2)  # the loading cover
        g.press(component="LevelSelection", operation="Play", arg=1)
        g.advance(0.1)
        for level in (1, 2, 3):  # the sample pack's levels are the first pack's first three
            play_plan(g, level)
            if level < 3:
                wait_for_panel(g, "CompletePanel")
                g.press(component="LevelUiManager", operation="NextLevel")
                g.advance(0.7)
        wait_for_panel(g, "EndingPanel")
        frame = "/Canvas/EndingPanel/Frame/"
        shown = {t["path"]: t["text"] for t in g.request("ui")["texts"]}
        self.assertEqual((shown[frame + "Title"], shown[frame + "Subtitle"]),
                         ("All levels completed!", "You solved every puzzle."))


if __name__ == "__main__":
    unittest.main()
