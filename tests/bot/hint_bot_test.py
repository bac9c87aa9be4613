"""The hint, played as a hand would through the automation driver: the bot
pays for each level's hint (watching the rewarded video to its end), then
draws every ball along the trail the game shows, each finger point off by up
to 0.2 world units in x and y. It must win at least 90 % of levels 1-49, and
at least 90 % of each other pack.

Every level is open in the save (a lost level must not lock the rest), and
the 49 levels run in four processes side by side, the packs in one each."""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from driver import Game  # noqa: E402

BINARY = os.environ.get("TINTRAIL_BINARY", "build/tintrail")
SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
RANGES = [(1, 16), (17, 30), (31, 40), (41, 49)]  # later levels take longer
ERROR = 0.2
# A loss by the hand's error, not a fault: the balls touched, the paths drawn
# left no route, or the hand's dots kept falling within a wall's room (where
# a stroke stops).
HAND_LOSSES = "the balls touched|no route from the paths drawn|stroke was refused four times"


def play(first, last, seed, dt=1 / 60, pack=None):
    with tempfile.TemporaryDirectory(prefix="tintrail-hints-") as data:
        with Game(binary=BINARY, data_dir=data, scene="MAINMENU") as g:
            g.request("save_set", record={"current_level": 50, "temp_level": first})
        args = ["--levels", "%d-%d" % (first, last)]
        if pack:  # every level of every pack open
            with open(os.path.join(data, "progress.json"), "w") as f:
                json.dump({"format": "tintrail-progress", "version": 1, "sections": {"packs": {
                    p: {"open": 999, "next": 1, "stars": {}} for p in pack_ids()[1:]}}}, f)
            args = ["--pack", pack]
        run = subprocess.run([BINARY, "--headless", "--autoplay", "--hints", str(ERROR), "--seed", str(seed),
                              "--dt", repr(dt), "--data-dir", data] + args,
                             capture_output=True, text=True, timeout=600)
        return run.stdout, run.stderr


def pack_ids():
    with open(os.path.join(SOURCE, "content", "packs.json")) as f:
        return [p["id"] for p in json.load(f)["packs"]]


class HintBot(unittest.TestCase):
    def test_a_hand_following_the_hints_wins_nine_levels_in_ten(self):
        self.check_hint_bot(1 / 60)

    def test_the_hints_win_as_often_at_30_and_120_frames_a_second(self):
        for dt in (1 / 30, 1 / 120):
            with self.subTest(dt=dt):
                self.check_hint_bot(dt)

    def check_hint_bot(self, dt):
        with ThreadPoolExecutor(len(RANGES)) as pool:
            results = list(pool.map(lambda r: play(r[0], r[1], 19 + r[0], dt), RANGES))
        won, lost, first, after = set(), {}, [], []
        for out, err in results:
            for m in re.finditer(r"^level (\d+): won", out, re.M):
                won.add(int(m.group(1)))
            for m in re.finditer(r"^level (\d+): failed: (.*)$", out, re.M):
                lost[int(m.group(1))] = m.group(2)
            for m in re.finditer(r"first hint trail once paid was (\d+) ms, for a trail after the stroke before it (\d+) ms", err):
                first.append(int(m.group(1)))
                after.append(int(m.group(2)))
        self.assertEqual(won | set(lost), set(range(1, 50)), "every level is played once")
        # A level lost by the hand's error is a loss, not a fault: the balls
        # touched, or the paths drawn left no route. Any other reason is one.
        for n, why in lost.items():
            self.assertRegex(why, HAND_LOSSES, n)
        self.assertGreaterEqual(len(won) * 10, 49 * 9, "lost: %s" % lost)
        print("hint bot at %.4f s frames: %d of 49 won; longest wait for a first trail %s ms, after a stroke %s ms; lost %s"
              % (dt, len(won), max(first or [0]), max(after or [0]), lost))

    def test_a_hand_following_the_hints_wins_nine_levels_in_ten_of_every_other_pack(self):
        packs = pack_ids()[1:]
        with ThreadPoolExecutor(len(packs)) as pool:
            results = list(pool.map(lambda p: play(1, 0, 20, pack=p), packs))
        figures = []
        for pack, (out, err) in zip(packs, results):
            with self.subTest(pack=pack):
                won = re.findall(r"^%s level (\d+): won" % pack, out, re.M)
                lost = dict(re.findall(r"^%s level (\d+): failed: (.*)$" % pack, out, re.M))
                total = len(won) + len(lost)
                self.assertGreater(total, 0, out[-2000:] + err[-2000:])
                for n, why in lost.items():
                    self.assertRegex(why, HAND_LOSSES, n)
                self.assertGreaterEqual(len(won) * 10, total * 9, "lost: %s" % lost)
                figures.append("%s %d of %d" % (pack, len(won), total))
        print("hint bot per pack: " + ", ".join(figures))


if __name__ == "__main__":
    unittest.main()
