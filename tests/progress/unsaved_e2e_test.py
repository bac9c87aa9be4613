"""Progress kept through a data folder that refuses every save: read-only,
or full. Played through the driver as a player would: a won level unlocks
the next in the level selection, the chosen level is the one played, a
small notice says once that progress cannot be saved, and the file on disk
stays exactly as it was. Special files and a relative XDG_DATA_HOME
through the real program too.

The folders need mounts (a read-only bind mount, a small tmpfs): those
cases are skipped with the reason when the test does not run as root."""
import contextlib
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "level_ui"))
from driver import Game, default_binary  # noqa: E402
from play_helpers import UI, solve_level, wait_for_panel  # noqa: E402

BINARY = os.environ.get("TINTRAIL_BINARY")
NOTICE = "Progress cannot be saved"


def run(*args, **kw):
    return subprocess.run([BINARY, *args], capture_output=True, text=True, timeout=60, **kw)


def contents(folder):
    """Every file's bytes by name (the filler of a full folder left out)."""
    out = {}
    for n in sorted(os.listdir(folder)):
        if n != "filler":
            with open(os.path.join(folder, n), "rb") as f:
                out[n] = f.read()
    return out


def mount(*args):
    return subprocess.run(["mount", *args], capture_output=True, text=True).returncode == 0


def can_mount():
    if os.geteuid() != 0:
        return "needs root to mount a read-only or a small folder"
    with tempfile.TemporaryDirectory() as d:
        if not mount("-t", "tmpfs", "-o", "size=64k", "tmpfs", d):
            return "mount is not allowed here"
        subprocess.run(["umount", d])
    return None


@contextlib.contextmanager
def read_only(folder):
    assert mount("--bind", folder, folder) and mount("-o", "remount,bind,ro", folder)
    try:
        yield
    finally:
        subprocess.run(["umount", folder])


@contextlib.contextmanager
def full(folder):
    """A tmpfs over the folder holding its files, then filled to the last byte."""
    keep = contents(folder)
    assert mount("-t", "tmpfs", "-o", "size=256k", "tmpfs", folder)
    try:
        for n, b in keep.items():
            with open(os.path.join(folder, n), "wb") as f:
                f.write(b)
        fd = os.open(os.path.join(folder, "filler"), os.O_WRONLY | os.O_CREAT)
        for size in (65536, 4096, 1):
            try:
                while True:
                    os.write(fd, b"\0" * size)
            except OSError:
                pass
        os.close(fd)
        yield
    finally:
        subprocess.run(["umount", folder])


def notice_shown(g):
    return any(t["text"] == NOTICE for t in g.request("ui")["texts"])


class UnsavableFolder(unittest.TestCase):
    def setUp(self):
        reason = can_mount()
        if reason:
            self.skipTest(reason)
        self.root = tempfile.mkdtemp(prefix="tintrail-unsaved-")
        self.data = os.path.join(self.root, "data")
        os.mkdir(self.data)
        # A first start makes the save file and the preferences (tutorial on).
        self.assertEqual(run("--headless", "--data-dir", self.data, "--scene", "MAINMENU", "--frames", "3").returncode, 0)
        self.before = contents(self.data)
        self.assertIn("player.dat", self.before)

    def tearDown(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def play_on(self, folder):
        with folder(self.data):
            with Game(data_dir=self.data, scene="LEVEL_PLAY", seed=5) as g:
                self.assertFalse(notice_shown(g))
                solve_level(g)
                wait_for_panel(g, "CompletePanel")
                self.assertTrue(notice_shown(g), "the player is told once")
                self.assertTrue(any("save: not saved" in l for l in g.request("log")["lines"]))
                self.assertEqual(g.request("save")["record"]["current_level"], 1, "the file is as it was")
                if g.request("ads")["showing"]:
                    g.request("ads_finish", watched=False)
                g.press(component=UI, operation="Levels")
                g.advance(7.5)  # the level selection's loading cover
                self.assertEqual(g.state()["scene"], "LEVEL_SELECTION")
                self.assertFalse(notice_shown(g), "the notice goes after a few seconds")
                # The won level unlocked the next one, and the choice is played.
                g.press(component="LevelSelection", operation="Play", arg=2)
                g.step(2)
                self.assertEqual(g.state()["scene"], "LEVEL_PLAY")
                self.assertEqual(g.field("/LevelDetailManager", "LevelDetailManager", "temp_level"), 2)
                self.assertEqual(len(g.find(tag="car")), 2, "level 2 has two balls")
                g.advance(1.0)
                self.assertFalse(notice_shown(g), "one notice, not one per failed save")
            self.assertEqual(contents(self.data), self.before, "nothing on disk was made worse, no temporary file left")

    def test_read_only_folder(self):
        self.play_on(read_only)

    def test_full_folder(self):
        self.play_on(full)


@unittest.skipUnless(os.environ.get("TINTRAIL_INTERRUPT_SHIM"), "needs the shim built beside the tests")
class InterruptedWrites(unittest.TestCase):
    def test_a_save_cut_short_for_good_fails_and_is_held(self):
        # Every write of a save's temporary file fails with EINTR: the save
        # gives up after a bounded number of tries (it spun for ever before)
        # and the game plays on with the notice and the win in memory.
        with tempfile.TemporaryDirectory(prefix="tintrail-eintr-") as d:
            self.assertEqual(run("--headless", "--data-dir", d, "--scene", "MAINMENU", "--frames", "3").returncode, 0)
            before = contents(d)
            env = dict(os.environ, LD_PRELOAD=os.environ["TINTRAIL_INTERRUPT_SHIM"],
                       TINTRAIL_INTERRUPT_WRITES="/player.dat.tmp-",
                       ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0")
            with Game(data_dir=d, scene="LEVEL_PLAY", seed=5, env=env) as g:
                solve_level(g)
                wait_for_panel(g, "CompletePanel")
                self.assertTrue(notice_shown(g))
                log = g.request("log")["lines"]
                self.assertTrue(any("save: not saved" in l and "Interrupted system call" in l for l in log), log[-20:])
                self.assertEqual(g.request("save")["record"]["current_level"], 1, "the file is as it was")
            after = contents(d)
            self.assertEqual(after["player.dat"], before["player.dat"], "the save untouched")
            self.assertFalse([n for n in after if ".tmp-" in n], "no temporary file left")


class SpecialFiles(unittest.TestCase):
    def test_fifo_save_and_prefs_neither_hang_nor_stop_the_game(self):
        with tempfile.TemporaryDirectory(prefix="tintrail-fifo-") as d:
            for name in ("player.dat", "prefs.txt"):
                os.mkfifo(os.path.join(d, name))
            self.assertEqual(run("--print-save", os.path.join(d, "player.dat")).returncode, 5)
            with Game(data_dir=d, scene="LEVEL_PLAY") as g:
                g.step(3)
                self.assertEqual(g.request("save")["record"]["current_level"], 1)
            self.assertTrue(stat.S_ISFIFO(os.lstat(os.path.join(d, "player.dat.damaged-1")).st_mode))
            self.assertTrue(stat.S_ISFIFO(os.lstat(os.path.join(d, "prefs.damaged-1")).st_mode))
            self.assertTrue(stat.S_ISREG(os.lstat(os.path.join(d, "player.dat")).st_mode))


class RelativeXdgDataHome(unittest.TestCase):
    def test_relative_xdg_data_home_is_ignored(self):
        with tempfile.TemporaryDirectory(prefix="tintrail-home-") as home:
            env = dict(os.environ, HOME=home, XDG_DATA_HOME="relative/share")
            r = run("--headless", "--scene", "MAINMENU", "--frames", "2", cwd=home, env=env)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertTrue(os.path.isfile(os.path.join(home, ".local/share/tintrail/player.dat")))
            self.assertFalse(os.path.exists(os.path.join(home, "relative")))



def reachable_by_everyone(path):
    """Whether another account can run the program at `path`: every folder
    above it searchable by others (a clone in a folder made by mktemp -d is
    not)."""
    folder = os.path.dirname(os.path.abspath(path))
    while True:
        if not os.stat(folder).st_mode & 0o001:
            return False
        parent = os.path.dirname(folder)
        if parent == folder:
            return True
        folder = parent


@unittest.skipUnless(os.geteuid() == 0, "needs root to run the game as another account")
@unittest.skipUnless(reachable_by_everyone(default_binary()), "the program's folder is closed to other accounts")
class NoHome(unittest.TestCase):
    """HOME and XDG_DATA_HOME both unset: the home comes from the password
    database; an account without one (or with a home that cannot be made)
    plays in memory with the notice, and nothing lands in the working folder."""

    def play(self, uid):
        with tempfile.TemporaryDirectory(prefix="tintrail-nohome-") as cwd:
            os.chmod(cwd, 0o777)
            env = {k: v for k, v in os.environ.items() if k not in ("HOME", "XDG_DATA_HOME")}
            made_in_root = set(os.listdir("/"))
            g = Game(data_dir="", scene="LEVEL_PLAY", seed=5, env=env, user=uid, extra=["--content",
                     os.path.join(os.environ.get("TINTRAIL_SOURCE", "."), "content")])
            with g:
                solve_level(g)
                wait_for_panel(g, "CompletePanel")
                self.assertTrue(notice_shown(g), "the player is told progress cannot be saved")
                log = g.request("log")["lines"]
            self.assertEqual(os.listdir(cwd), [], "nothing written into the working folder")
            self.assertEqual(set(os.listdir("/")), made_in_root)
            return log

    def test_an_account_without_a_home_plays_in_memory(self):
        log = self.play(54321)  # no entry in the password database
        self.assertTrue(any("data folder: none" in l for l in log), log[:10])

    def test_the_home_comes_from_the_password_database(self):
        log = self.play(65534)  # nobody: its home is /nonexistent, which it cannot make
        self.assertTrue(any("/nonexistent" in l for l in log), log[:10])


if __name__ == "__main__":
    unittest.main()
