"""One running copy owns a data folder. Two processes on one folder, in the
orders a player (or two bots) gets them into: a second copy says in one
line that the game is already running with that folder and exits 6 before
it reads or writes anything, headless, as a bot or in a window; once the
first has quit or was killed with SIGKILL, the next start owns the folder
at once. After each order the save holds every level won and opens none
that was not won. Copies on different folders run side by side."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "level_ui"))
from driver import Game  # noqa: E402
from play_helpers import solve_level, wait_for_panel  # noqa: E402

BINARY = os.environ.get("TINTRAIL_BINARY")
XSCREEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "xscreen.py")
ALREADY_RUNNING = 6


def record(folder):
    r = subprocess.run([BINARY, "--print-save", os.path.join(folder, "player.dat")], capture_output=True, text=True,
                       timeout=60)
    assert r.returncode == 0, r.stderr
    import json
    return json.loads(r.stdout)


def second_copy(folder, how):
    """Starts a second copy on `folder` as `how` and returns its run."""
    args = {"bot": ["--headless", "--autoplay", "--levels", "1-1"],
            "driver": ["--headless", "--driver"],
            "window": ["--scene", "MAINMENU", "--frames", "5"]}[how]
    cmd = [BINARY, *args, "--data-dir", folder, "--seed", "1"]
    if how == "window":
        cmd = [sys.executable, XSCREEN] + cmd
    return subprocess.run(cmd, input="", capture_output=True, text=True, timeout=120)


def win_level(g):
    """Wins the level the game is on, as a player does."""
    solve_level(g)
    wait_for_panel(g, "CompletePanel")
    if g.request("ads")["showing"]:
        g.request("ads_finish", watched=False)


class OneOwner(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="tintrail-owner-")
        self.data = os.path.join(self.root, "data")

    def tearDown(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def assertRefused(self, run):
        self.assertEqual(run.returncode, ALREADY_RUNNING, run.stdout[-1000:] + run.stderr[-2000:])
        lines = run.stderr.strip().splitlines()
        self.assertEqual(len(lines), 1, run.stderr)
        self.assertIn("already running with the data folder " + self.data, lines[0])
        self.assertEqual(run.stdout, "", "a refused copy plays nothing")

    def assertWon(self, folder, levels):
        """Levels 1..levels won, and not one more open."""
        r = record(folder)
        self.assertEqual(r["current_level"], levels + 1, r)
        return r

    def test_a_starts_b_starts(self):
        # The bot as A, and B in each of its forms while A plays; A's
        # record ends as it does when A runs alone.
        kinds = ["bot", "driver"] + (["window"] if shutil.which("Xvfb") else [])
        alone = os.path.join(self.root, "alone")
        solo = subprocess.run([BINARY, "--headless", "--autoplay", "--levels", "1-8", "--data-dir", alone],
                              capture_output=True, text=True, timeout=240)
        self.assertEqual(solo.returncode, 0, solo.stderr[-2000:])
        a = subprocess.Popen([BINARY, "--headless", "--autoplay", "--levels", "1-8", "--data-dir", self.data],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            deadline = time.time() + 60
            while not os.path.exists(os.path.join(self.data, "player.dat")) and time.time() < deadline:
                time.sleep(0.02)
            for how in kinds:
                with self.subTest(b=how):
                    self.assertRefused(second_copy(self.data, how))
            # Another folder is another owner: it runs beside A.
            beside = second_copy(os.path.join(self.root, "other"), "bot")
            self.assertEqual(beside.returncode, 0, beside.stderr[-2000:])
            out, err = a.communicate(timeout=240)
        finally:
            if a.poll() is None:
                a.kill()
                a.wait()
        self.assertEqual(a.returncode, 0, err[-2000:])
        self.assertIn("autoplay: 8 won, 0 failed", out)
        self.assertEqual(self.assertWon(self.data, 8), record(alone), "nothing A earned was lost")
        self.assertIsNotNone(record(os.path.join(self.root, "other")))

    def test_a_wins_b_replays_then_a_quits_and_b_starts(self):
        with Game(data_dir=self.data, scene="LEVEL_PLAY", seed=3) as a:
            win_level(a)
            self.assertWon(self.data, 1)
            self.assertRefused(second_copy(self.data, "bot"))  # B would replay level 1
            win_level_2 = a.request("save")["record"]
            self.assertEqual(win_level_2["current_level"], 2)
        # A has quit: B starts at once and replays level 1 over A's record.
        b = second_copy(self.data, "bot")
        self.assertEqual(b.returncode, 0, b.stderr[-2000:])
        self.assertIn("level 1: won", b.stdout)
        r = self.assertWon(self.data, 1)
        self.assertGreaterEqual(r["coins"], win_level_2["coins"], "the replay takes nothing away")

    def test_kill_9_of_a_then_b_starts_at_once(self):
        a = Game(data_dir=self.data, scene="LEVEL_PLAY", seed=3)
        try:
            win_level(a)
            a.press(component="LevelUiManager", operation="NextLevel")
            a.advance(1.0)
            win_level(a)
            self.assertWon(self.data, 2)
            os.kill(a.proc.pid, signal.SIGKILL)
            a.proc.wait()
            with Game(data_dir=self.data, scene="MAINMENU") as b:
                b.step(2)
                self.assertEqual(b.request("save")["record"]["current_level"], 3)
                self.assertRefused(second_copy(self.data, "driver"))  # B owns it now
            self.assertWon(self.data, 2)
        finally:
            a.close()


if __name__ == "__main__":
    unittest.main()
