"""The level bot plays all 49 levels through the real game from a fresh save;
the decoded save file must then show every level unlocked and the coins the
bot reports collecting."""
import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest

BINARY = os.environ.get("TINTRAIL_BINARY", "build/tintrail")


class Autoplay(unittest.TestCase):
    def test_all_levels_are_won_through_the_game(self):
        with tempfile.TemporaryDirectory(prefix="tintrail-bot-") as data:
            run = subprocess.run([BINARY, "--headless", "--autoplay", "--data-dir", data],
                                 capture_output=True, text=True, timeout=600)
            lines = run.stdout.strip().splitlines()
            self.assertEqual(run.returncode, 0, run.stdout[-3000:] + run.stderr[-2000:])
            self.assertEqual(lines[-1], "autoplay: 49 won, 0 failed")
            won = [re.fullmatch(r"level (\d+): won in [\d.]+ s game time, (\d+) coins?(?:, gift (\d+))?", l)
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

    def test_a_locked_level_is_a_failure_not_hidden(self):
        with tempfile.TemporaryDirectory(prefix="tintrail-bot-") as data:
            run = subprocess.run([BINARY, "--headless", "--autoplay", "--levels", "7-7", "--data-dir", data],
                                 capture_output=True, text=True, timeout=120)
            self.assertNotEqual(run.returncode, 0)
            self.assertIn("level 7: failed: level 7 is locked", run.stdout)
            self.assertEqual(run.stdout.strip().splitlines()[-1], "autoplay: 0 won, 1 failed")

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
