"""The level bot plays levels through the real game from a fresh save: the
first pack's 49 by default, every pack's with --pack all; the decoded save
file and the progress book must then show every level won and the coins the
bot reports collecting."""
import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest

BINARY = os.environ.get("TINTRAIL_BINARY", "build/tintrail")
SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
WON = re.compile(r"((?:(\w+) )?level (\d+)): won in [\d.]+ s game time, (\d+) coins?, (\d) stars?(?:, gift (\d+))?")


def pack_levels():
    """Each pack's id and its levels' names as the bot's lines give them."""
    with open(os.path.join(SOURCE, "content", "packs.json")) as f:
        packs = json.load(f)["packs"]
    out = []
    for k, p in enumerate(packs):
        folder = os.path.join(SOURCE, "content", p["levels"])
        count = len([f for f in os.listdir(folder) if f.endswith(".json")])
        out.append((p["id"], [("" if k == 0 else p["id"] + " ") + "level %d" % n for n in range(1, count + 1)]))
    return out


def autoplay(data, *args, timeout=600):
    return subprocess.run([BINARY, "--headless", "--autoplay", "--data-dir", data] + list(args),
                          capture_output=True, text=True, timeout=timeout)


class Autoplay(unittest.TestCase):
    def test_all_levels_are_won_through_the_game(self):
        with tempfile.TemporaryDirectory(prefix="tintrail-bot-") as data:
            run = subprocess.run([BINARY, "--headless", "--autoplay", "--data-dir", data],
                                 capture_output=True, text=True, timeout=600)
            lines = run.stdout.strip().splitlines()
            self.assertEqual(run.returncode, 0, run.stdout[-3000:] + run.stderr[-2000:])
            self.assertEqual(lines[-1], "autoplay: 49 won, 0 failed")
            won = [re.fullmatch(r"level (\d+): won in [\d.]+ s game time, (\d+) coins?, \d stars?(?:, gift (\d+))?", l)
                   for l in lines[:-1]]
            self.assertTrue(all(won), lines)
            self.assertEqual([int(m.group(1)) for m in won], list(range(1, 50)))
            collected = sum(int(m.group(2)) + int(m.group(3) or 0) for m in won)

            shown = subprocess.run([BINARY, "--print-save", os.path.join(data, "player.dat")],
                                   capture_output=True, text=True, timeout=60)
            self.assertEqual(shown.returncode, 0, shown.stderr)
            record = json.loads(shown.stdout)
            self.assertGreaterEqual(record["current_level"], 49)
            self.assertEqual(record["coins"], collected)

    def test_every_pack_is_won_through_the_game_from_a_fresh_save(self):
        # Each pack opens as it does for a player, once the one before is
        # half won; every plan is the one solved from the level's file,
        # which is the level the game builds.
        packs = pack_levels()
        with tempfile.TemporaryDirectory(prefix="tintrail-bot-") as data:
            run = autoplay(data, "--pack", "all")
            lines = run.stdout.strip().splitlines()
            self.assertEqual(run.returncode, 0, run.stdout[-3000:] + run.stderr[-2000:])
            total = sum(len(names) for _, names in packs)
            self.assertEqual(lines[-1], "autoplay: %d won, 0 failed" % total)
            won = [WON.fullmatch(l) for l in lines[:-1]]
            self.assertTrue(all(won), lines)
            self.assertEqual([m.group(1) for m in won], [name for _, names in packs for name in names])
            self.assertIn("%d levels played with a plan solved ahead from a file that matched the built level" % total,
                          run.stderr)
            self.assertIn(", 0 solved live", run.stderr)

            shown = subprocess.run([BINARY, "--print-save", os.path.join(data, "player.dat")],
                                   capture_output=True, text=True, timeout=60)
            record = json.loads(shown.stdout)
            self.assertEqual(record["current_level"], len(packs[0][1]) + 1)
            self.assertEqual(record["coins"], sum(int(m.group(4)) + int(m.group(6) or 0) for m in won))
            # Every coin of every level taken in the game's own drive: three
            # stars on each win panel (and in the book for a pack's last
            # level, whose win the ending follows).
            self.assertEqual([l for l in lines[:-1] if WON.fullmatch(l).group(5) != "3"], [])
            with open(os.path.join(data, "progress.json")) as f:
                book = json.load(f)["sections"]["packs"]
            for pack, names in packs:
                with self.subTest(pack=pack):
                    stars = book[pack]["stars"]
                    if pack != packs[0][0]:
                        self.assertEqual(book[pack]["open"], len(names) + 1)
                    # Won, without a hint and with every coin: three stars kept on every level.
                    self.assertEqual(stars, {str(n): 3 for n in range(1, len(names) + 1)})

            # A pack named alone, once it is open: its last level again.
            again = autoplay(data, "--pack", packs[-1][0], "--levels", "%d" % len(packs[-1][1]))
            self.assertEqual(again.returncode, 0, again.stdout[-2000:])
            self.assertRegex(again.stdout, r"^%s: won" % packs[-1][1][-1])

    def test_a_locked_level_or_pack_is_a_failure_not_hidden(self):
        cases = [  # (arguments, the failed level's line, the exit code)
            (["--levels", "7-7"], "level 7: failed: level 7 is locked in the level selection", 1),
            (["--pack", "walls", "--levels", "1-1"],
             "walls level 1: failed: the pack walls is locked (Win 25 levels of First Trails)", 1),
        ]
        for args, line, code in cases:
            with self.subTest(args=args), tempfile.TemporaryDirectory(prefix="tintrail-bot-") as data:
                run = autoplay(data, *args, timeout=120)
                self.assertEqual(run.returncode, code, run.stdout[-2000:] + run.stderr[-2000:])
                self.assertEqual(run.stdout.strip().splitlines(), [line, "autoplay: 0 won, 1 failed"])
        with tempfile.TemporaryDirectory(prefix="tintrail-bot-") as data:
            run = autoplay(data, "--pack", "nope", timeout=120)
            self.assertEqual(run.returncode, 2)
            self.assertIn("--pack nope: the content has no such pack (its packs: first, walls", run.stderr)
            run = autoplay(data, "--pack", "walls", "--code", "24H2JPMMWP", timeout=120)
            self.assertEqual(run.returncode, 2)
            self.assertIn("a generated series belongs to no pack", run.stderr)

    def test_a_level_file_the_game_refuses_is_a_content_error_before_any_solving(self):
        # Nesting far past anything content needs, in a field the game's
        # loader skips: the bot's solver threads must never walk it.
        source = os.environ.get("TINTRAIL_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
        with tempfile.TemporaryDirectory(prefix="tintrail-bot-") as d:
            content = os.path.join(d, "content")
            shutil.copytree(os.path.join(source, "content"), content)
            path = os.path.join(content, "levels", "level_01.json")
            with open(path) as f:
                level = json.load(f)
            text = json.dumps(level)
            deep = "[" * 200000 + "]" * 200000
            text = text.replace('"children": [', '"comment": %s, "children": [' % deep, 1)
            with open(path, "w") as f:
                f.write(text)
            run = subprocess.run([BINARY, "--headless", "--autoplay", "--levels", "1-1", "--content", content,
                                  "--data-dir", os.path.join(d, "data")], capture_output=True, text=True, timeout=120)
            self.assertEqual(run.returncode, 3, run.stdout[-2000:] + run.stderr[-2000:])
            self.assertIn("levels/level_01.json: /comment/0/0", run.stderr)
            self.assertIn("nested deeper than 64 levels", run.stderr)


class BadPlanFile(unittest.TestCase):
    """The plan file is only a shortcut: a bad one, or a bad plan in it, is
    named in one log line (file and JSON path) and the bot solves instead;
    never a crash or a hang."""

    def test_bad_plans_are_named_and_solved_instead(self):
        source = os.environ.get("TINTRAIL_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
        with tempfile.TemporaryDirectory(prefix="tintrail-plans-") as d:
            content = os.path.join(d, "content")
            shutil.copytree(os.path.join(source, "content"), content)
            plans = os.path.join(content, "level_plans.json")
            with open(plans) as f:
                good = json.load(f)

            def entry_of(level, change):
                doc = json.loads(json.dumps(good))
                change(doc["levels"]["level_%02d.json" % level]["balls"])
                return json.dumps(doc)

            def twice(balls):
                balls[1]["ball"] = balls[0]["ball"]

            # (what the file holds, the log line's text, levels solved afresh)
            cases = [
                (entry_of(2, lambda b: b[0].update(ball=9)),
                 "level_plans.json: /levels/level_02.json/balls/0/ball: ball 9 is not in the level (it has 2)", 1),
                (entry_of(2, twice), "/levels/level_02.json/balls/1/ball: ball 0 is planned twice", 1),
                (entry_of(1, lambda b: b.append(b[0])), "/levels/level_01.json/balls: 2 plans for a level of 1 balls",
                 1),
                (entry_of(2, lambda b: b[1].update(ball=-1)),
                 "level_plans.json: /levels/level_02.json/balls/1/ball: ball -1 is out of range", 2),
                (entry_of(1, lambda b: b[0].update(finger="none")),
                 "level_plans.json: /levels/level_01.json/balls/0/finger: expected an array", 2),
                (entry_of(1, lambda b: b[0].update(spot=[1e300, 0])),
                 "/levels/level_01.json/balls/0/spot: not a finite point", 1),
                ("[" * 100000 + "]" * 100000, "level_plans.json: /0/0/", 2),
                ('{"levels": {', "level_plans.json: /levels: syntax error", 2),
                (None, "level_plans.json: /: not a regular file", 2),  # a FIFO nobody writes to
            ]
            for text, logged, live in cases:
                with self.subTest(logged=logged):
                    os.remove(plans)
                    if text is None:
                        os.mkfifo(plans)
                    else:
                        with open(plans, "w") as f:
                            f.write(text)
                    run = subprocess.run([BINARY, "--headless", "--autoplay", "--levels", "1-2", "--log", "--content",
                                          content, "--data-dir", os.path.join(d, "data-%d" % len(logged))],
                                         capture_output=True, text=True, timeout=120)
                    self.assertEqual(run.returncode, 0, run.stdout[-2000:] + run.stderr[-3000:])
                    self.assertIn("autoplay: 2 won, 0 failed", run.stdout)
                    self.assertIn("(%d of the files' plans read from the plan file)" % (2 - live), run.stderr)
                    named = [l for l in run.stderr.splitlines() if "autoplay: plan" in l]
                    self.assertEqual(len(named), 1, named)
                    self.assertIn(logged, named[0])


if __name__ == "__main__":
    unittest.main()


class LevelSheet(unittest.TestCase):
    def test_every_level_is_drawn_into_one_png(self):
        import struct
        with tempfile.TemporaryDirectory(prefix="tintrail-sheet-") as d:
            out = os.path.join(d, "levels.png")
            run = subprocess.run([BINARY, "--headless", "--level-sheet", out, "--data-dir", d],
                                 capture_output=True, text=True, timeout=120)
            self.assertEqual(run.returncode, 0, run.stderr)
            with open(out, "rb") as f:
                head = f.read(24)
            self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
            w, h = struct.unpack(">II", head[16:24])
            self.assertEqual((w, h), (7 * 216 + 8 * 8, 7 * 384 + 8 * 8))  # 49 levels, 7 by 7
            self.assertFalse(os.path.exists(os.path.join(d, "player.dat")))  # the save is not touched
            bad = subprocess.run([BINARY, "--headless", "--level-sheet", os.path.join(d, "no", "such", "x.png")],
                                 capture_output=True, text=True, timeout=120)
            self.assertEqual(bad.returncode, 4)
