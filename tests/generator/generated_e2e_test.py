"""Generated levels in the game, through the program and the automation
driver: --code opens the level it names (and refuses a mistyped or unknown
code with a message), a link's code opens its level (a bad one says why),
the share button offers the code, Next goes on to the next level of the
series, made ahead, while the pack record stays as it was. The hand with the
hints over generated levels is generated_hints_e2e_test.py."""
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
sys.path.insert(0, os.path.join(HERE, "..", "level_ui"))
from driver import Game  # noqa: E402
from play_helpers import solve_level, texts, wait_for_panel  # noqa: E402

BINARY = os.environ.get("TINTRAIL_BINARY", "build/tintrail")
ALPHABET = "2346789ACDEFHJKMNPRTWXY"


def code(band, seed, version=2):
    """The level code, written out again from its definition (base 23, a
    weighted check character): a second implementation to hold the game's to.
    Version 2 is the newest generator; the game still makes version 1."""
    value = ((version - 1) * 8 + band - 1) * 2 ** 32 + seed
    digits = []
    for _ in range(9):
        value, d = divmod(value, 23)
        digits.append(d)
    digits.reverse()
    total = sum((i + 1) * d for i, d in enumerate(digits))
    digits.append(-7 * total % 23)
    return "".join(ALPHABET[d] for d in digits)


def run(*args):
    with tempfile.TemporaryDirectory(prefix="tintrail-code-") as data:
        return subprocess.run([BINARY, "--headless", "--data-dir", data, *args], capture_output=True, text=True,
                              timeout=600)


class LevelCodes(unittest.TestCase):
    def test_mistyped_and_unknown_codes_are_refused_with_a_message(self):
        good = code(3, 42)
        swapped = good[:3] + good[4] + good[3] + good[5:]
        cases = [(good[:9], "ten characters"), (swapped, "mistyped"), ("OOOOOOOOOO", 'no "O"'),
                 (code(2, 7, version=3), "newer version"), (code(7, 7), "names no level"),
                 ("", "Type a level code")]
        for typed, says in cases:
            with self.subTest(typed=typed):
                r = run("--code", typed, "--frames", "1")
                self.assertEqual(r.returncode, 2, r.stderr)
                self.assertIn(says, r.stderr)
        self.assertEqual(run("--code", good.lower(), "--frames", "2").returncode, 0)
        self.assertEqual(run("--code", code(3, 42, version=1), "--frames", "2").returncode, 0, "an older version's code")

    def test_the_code_opens_its_level_and_next_goes_on_without_moving_the_record(self):
        first = code(3, 42)
        with Game(binary=BINARY, extra=["--code", first]) as g:
            g.advance(0.3)
            self.assertEqual(g.request("state")["scene"], "LEVEL_PLAY")
            self.assertEqual(texts(g)["LevelText"], "Level " + first)
            # Its Levels button leads to the pack list, not to a pack's level selection.
            g.press(component="LevelUiManager", operation="Pause")
            g.advance(0.6)
            g.press(component="LevelUiManager", operation="Levels")
            g.advance(0.2)
            self.assertEqual(g.request("state")["scene"], "PACKS")
            self.assertFalse(g.request("generated")["active"])
        with tempfile.TemporaryDirectory(prefix="tintrail-code-") as data:
            r = subprocess.run([BINARY, "--headless", "--autoplay", "--code", first, "--levels", "1-3", "--data-dir", data],
                               capture_output=True, text=True, timeout=600)
            self.assertIn("autoplay: 3 won, 0 failed", r.stdout, r.stderr)
            # Next opened the next seeds' levels, each made ahead while the one before was played.
            self.assertEqual(re.findall(r"; Level (\w+)$", r.stdout, re.M), [code(3, s) for s in (42, 43, 44)])
            with Game(binary=BINARY, data_dir=data, scene="MAINMENU") as g:
                record = g.request("save")["record"]
            self.assertEqual((record["current_level"], record["temp_level"]), (1, 1), "a generated win opens no pack level")

    def test_a_link_opens_its_level_made_ahead_and_shared_and_a_bad_one_says_why(self):
        good = code(2, 9)
        with Game(binary=BINARY, scene="MAINMENU") as g:
            g.advance(0.5)
            # What the browser does when its address ends in #FRAGMENT.
            answer = g.request("link", fragment=good[:4] + "O" + good[5:])
            self.assertEqual(answer["opened"], False)
            self.assertEqual(answer["notices"], ['Level codes have no "O": check the code.'])
            self.assertEqual(g.request("state")["scene"], "MAINMENU", "a bad link leaves the game where it was")
            self.assertTrue(g.request("link", fragment=good.lower())["opened"])
            g.advance(0.3)
            self.assertEqual(texts(g)["LevelText"], "Level " + good)
            self.assertFalse(g.request("generated")["endless"])
            g.press(component="LevelUiManager", operation="Pause")  # the tutorial's hints go, the share button shows
            g.advance(0.6)
            g.press(component="LevelUiManager", operation="Resume")
            g.advance(0.6)
            g.press(component="LevelUiManager", operation="Share")
            self.assertEqual(g.request("opened")["shares"], ["Try Tintrail level " + good])
            # The next seed's level is made while this one is played, on a
            # worker thread: frames run much faster than real time here, so
            # it is waited for by the clock on the wall (a busy machine).
            deadline = time.monotonic() + 120
            while not g.request("generated")["aheadReady"] and time.monotonic() < deadline:
                g.advance(0.1)
                time.sleep(0.05)
            self.assertTrue(g.request("generated")["aheadReady"])
        with Game(binary=BINARY, scene="LEVEL_PLAY") as g:
            g.advance(0.3)
            self.assertNotIn("ShareButton", {b["path"].rsplit("/", 1)[-1] for b in g.request("ui")["buttons"]},
                             "a pack level has nothing to share")

    def test_a_failed_generated_level_offers_a_skip_that_says_where_it_leads(self):
        first = code(3, 42)
        with Game(binary=BINARY, extra=["--code", first]) as g:
            solve_level(g)  # straight lines lose from band 2 up
            wait_for_panel(g, "FailPanel")
            label = [t["text"] for t in g.request("ui")["texts"] if t["path"].endswith("/SkipButton/Label")]
            self.assertEqual(label, ["Skip"], "it opens the next level, not this one again")
            g.request("press", component="LevelUiManager", operation="SkipLevel")
            g.advance(0.5)
            self.assertEqual(texts(g)["LevelText"], "Level " + code(3, 43))


if __name__ == "__main__":
    unittest.main()
