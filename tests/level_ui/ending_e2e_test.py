"""The ending, read through the automation driver's `ui`: winning the last
level brings up the ending panel with the totals (the first pack's names the next pack, the last
pack's one still to finish, if any) instead of
a win panel without a Next button; its buttons lead to the endless run of
generated levels, the level selection and the menu. Winning the level before it still offers Next."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
from driver import Game, default_binary  # noqa: E402
from play_helpers import UI, content_with, panel, wait_for_panel  # noqa: E402

SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.normpath(os.path.join(HERE, "..", "..")))


def plan(level):
    """The solver's drags for a level file, from the level tool next to the game."""
    tool = os.path.join(os.path.dirname(os.path.abspath(default_binary())), "tintrail-levels")
    # The search is bounded by its count of checks, not by the clock, so a
    # busy machine gets the same plan.
    out = subprocess.run([tool, "--time-limit", "120", "solve", os.path.join(SOURCE, "content", "levels", "level_%02d.json" % level)],
                         capture_output=True, text=True, timeout=240, check=True).stdout
    return [b["drag"] for b in json.loads(out)["balls"]]


def stored_plan(name):
    """A level's plan from the bot's plan file: per ball, its finger's points and spot."""
    with open(os.path.join(SOURCE, "content", "level_plans.json")) as f:
        return json.load(f)["levels"][name]["balls"]


def play_onto_the_ending(data, playing, packs, record, balls, extra=(), before_drawing=None):
    """Writes the progress book and the save record, opens the level they
    lead to, draws the plan's paths and waits for the ending; the game is
    left open for the caller to read."""
    with open(os.path.join(data, "progress.json"), "w") as f:
        json.dump({"format": "tintrail-progress", "version": 1,
                   "sections": {"dailies": {"won": []}, "playing": {"pack": playing}, "packs": packs}}, f)
    with Game(data_dir=data, scene="MAINMENU") as g:
        g.request("save_set", record=record)
    g = Game(data_dir=data, scene="LEVEL_PLAY", extra=list(extra))
    try:
        g.advance(0.6)
        if before_drawing:
            before_drawing(g)
        cars = g.field("/LineControlManager", "LineControlManager", "cars")
        for b in balls:
            start = g.find(path=cars[b["ball"]])[0]["position"][:2]
            g.drag([start] + b["finger"] + [b["spot"]], then=2)
        wait_for_panel(g, "EndingPanel")
    except BaseException:
        g.close()
        raise
    return g


class Ending(unittest.TestCase):
    def win(self, level, coins):
        """Plays `level` from the level selection, with every level below it won."""
        g = Game(scene="MAINMENU")
        self.addCleanup(g.close)
        g.request("save_set", record={"current_level": level, "temp_level": level, "coins": coins})
        g.advance(1.0)
        g.press(component="UiMenu", operation="Play")
        g.press(component="PackList", operation="Open", arg=0)  # the first pack
        g.advance(7.2)
        for _ in range(2):
            try:
                g.press(component="LevelSelection", operation="Play", arg=level)
                break
            except Exception:  # noqa: BLE001 - the level's page is not on show yet
                g.press(component="LevelSelection", operation="GoRight")
                g.advance(0.5)
        g.advance(0.6)
        for drag in plan(level):
            g.drag(drag, space="world", then=2)
        return g

    def test_the_last_win_shows_the_totals_and_leads_to_the_levels_and_the_menu(self):
        g = self.win(49, coins=120)
        wait_for_panel(g, "EndingPanel")
        self.assertFalse(panel(g, "CompletePanel")["active"])
        texts = {t["path"]: t["text"] for t in g.request("ui")["texts"]}
        frame = "/Canvas/EndingPanel/Frame/"
        # More packs follow the first: its ending names the next (the last pack's is the game's own).
        self.assertEqual((texts[frame + "Title"], texts[frame + "Subtitle"]), ("Pack complete!", "Next pack: Walls"))
        self.assertEqual(texts[frame + "Totals/LevelsRow/ending_levels"], "49")
        record = g.request("save")["record"]
        self.assertEqual(texts[frame + "Totals/CoinsRow/ending_coins"], str(record["coins"]))
        self.assertGreaterEqual(record["coins"], 120)
        self.assertEqual(record["current_level"], 50)
        if g.request("ads")["showing"]:
            g.request("ads_finish", watched=False)
        g.press(component=UI, operation="Levels")
        g.step(2)
        self.assertEqual(g.state()["scene"], "LEVEL_SELECTION")

    def test_the_ending_goes_on_into_the_endless_run(self):
        g = self.win(49, coins=0)
        wait_for_panel(g, "EndingPanel")
        if g.request("ads")["showing"]:
            g.request("ads_finish", watched=False)
        g.press(component=UI, operation="Endless")
        g.advance(0.6)
        shown = {t["path"]: t["text"] for t in g.request("ui")["texts"]}
        self.assertEqual(shown["/Canvas/HUD/LevelText"], "Endless 1 (band 1)")
        self.assertEqual(g.request("save")["record"]["current_level"], 50, "the pack's record stays as the ending left it")

    def test_the_last_pack_won_before_an_earlier_one_is_not_the_end_of_the_game(self):
        balls = stored_plan("gates/level_25.json")
        for sweepers_won, says in [(13, ("Pack complete!", "Levels to win in Sweepers")),
                                   (25, ("All levels completed!", "You solved every puzzle."))]:
            with self.subTest(sweepers_won=sweepers_won), tempfile.TemporaryDirectory() as data:
                packs = {p: {"open": 26, "next": 25, "stars": {}} for p in ("walls", "sweepers", "mud_boost", "gates")}
                packs["sweepers"]["open"] = sweepers_won + 1
                packs["gates"]["open"] = 25  # its last level to play, all before it won
                with play_onto_the_ending(data, "gates", packs, {"current_level": 50, "temp_level": 49}, balls) as g:
                    texts = {t["path"]: t["text"] for t in g.request("ui")["texts"]}
                    frame = "/Canvas/EndingPanel/Frame/"
                    self.assertEqual((texts[frame + "Title"], texts[frame + "Subtitle"]), says)

    def test_the_ending_shows_the_runs_stars_and_the_packs_and_the_games(self):
        # Levels 1-48 won with three stars each, two levels of Walls with
        # three between them; level 49 won by the plan that takes its every
        # coin, without and then with the hint.
        balls = stored_plan("level_49.json")
        content = content_with({"hintPrice": 5})  # the hint paid in coins, not by a video
        self.addCleanup(shutil.rmtree, content)
        row = "/Canvas/EndingPanel/Frame"
        for hint, lit, pack in [(False, [True, True, True], "147 / 147"), (True, [True, False, True], "146 / 147")]:
            with self.subTest(hint=hint), tempfile.TemporaryDirectory() as data:
                stars = {"first": {"open": 49, "next": 49, "stars": {str(n): 3 for n in range(1, 49)}},
                         "walls": {"open": 3, "next": 3, "stars": {"1": 2, "2": 1}}}
                ask = (lambda g: g.press(component="LevelHint", operation="ShowHint")) if hint else None
                with play_onto_the_ending(data, "first", stars, {"current_level": 49, "temp_level": 49, "coins": 50},
                                          balls, ["--content", content], ask) as g:
                    texts = {t["path"]: t["text"] for t in g.request("ui")["texts"]}
                    on = g.field(row, "StarRow", "lit")
                    self.assertEqual([g.field(s, "Image", "color") == on for s in g.field(row, "StarRow", "stars")], lit)
                    self.assertEqual(texts[row + "/Totals/StarsRow/ending_stars"], pack)
                    self.assertEqual(texts[row + "/Totals/GameStarsRow/ending_game_stars"],
                                     "%d / 447" % (int(pack.split()[0]) + 3))

    def test_the_win_before_the_last_still_offers_next(self):
        g = self.win(48, coins=0)
        wait_for_panel(g, "CompletePanel")
        self.assertFalse(panel(g, "EndingPanel")["active"])
        buttons = {b["path"] for b in g.request("ui")["buttons"]}
        self.assertIn("/Canvas/CompletePanel/Frame/next_btn", buttons)


if __name__ == "__main__":
    unittest.main()
