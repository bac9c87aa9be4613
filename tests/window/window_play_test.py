"""Levels played in a real window under Xvfb with the mouse, through xdotool
(mouse down, small moves, up), as a player would: the window's frame times
vary, and the outcome must not. Level 44 (seven balls, the longest drive)
dragged along the bot's plan wins ten times out of ten, and touches during
the drive (a tap on the ground, on a driving ball, a ball drawn again out of
turn, a tap on a spot) leave the level winnable. The result is read from the
save file the window writes."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from driver import Game  # noqa: E402
from xscreen import Screen  # noqa: E402,F401 (the gift test takes it from here)

BINARY = os.environ.get("TINTRAIL_BINARY", "build/tintrail")
SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
W, H = 540, 960
UNIT = 50.0  # pixels per world unit at 540 x 960 (orthographic size 9.6)


def px(p):
    return int(round(W / 2 + p[0] * UNIT)), int(round(H / 2 - p[1] * UNIT))


def plan_of(level):
    with open(os.path.join(SOURCE, "content", "level_plans.json")) as f:
        return json.load(f)["levels"]["level_%02d.json" % level]["balls"]


class Window:
    """The game in a window on `screen`, at level `level` of a fresh save."""

    def __init__(self, screen, level, data, balls):
        self.screen, self.data = screen, data
        with Game(binary=BINARY, data_dir=data, scene="MAINMENU") as g:
            g.request("save_set", record={"current_level": level, "temp_level": level})
        self.proc = subprocess.Popen([BINARY, "--data-dir", data, "--scene", "LEVEL_PLAY", "--size", "%dx%d" % (W, H),
                                      "--seed", "1", "--log"], env=screen.env(),
                                     stdout=subprocess.DEVNULL, stderr=open(os.path.join(data, "log.txt"), "w"))
        self.wid = self.xdo("search", "--sync", "--name", "Tintrail").split()[0]
        # The first turn is handed out 0.5 s into the level, by both runs of
        # the turn sequencer's set-up (a debug line per ball each): wait for
        # it, however slow the machine is today.
        end = time.monotonic() + 60
        while time.monotonic() < end:
            with open(os.path.join(data, "log.txt")) as f:
                if f.read().count("ASDASD\n") >= 2 * balls:
                    break
            time.sleep(0.1)
        time.sleep(0.2)

    def xdo(self, *args):
        return subprocess.run(["xdotool", *args], env=self.screen.env(), check=True, capture_output=True,
                              text=True, timeout=30).stdout.strip()

    def move(self, p):
        x, y = px(p)
        self.xdo("mousemove", "--window", self.wid, str(x), str(y))

    def drag(self, points, pause=0.03):
        self.move(points[0])
        self.xdo("mousedown", "1")
        for p in points[1:]:
            time.sleep(pause)
            self.move(p)
        time.sleep(pause)
        self.xdo("mouseup", "1")
        time.sleep(0.15)

    def tap(self, p):
        self.move(p)
        self.xdo("mousedown", "1")
        time.sleep(0.05)
        self.xdo("mouseup", "1")

    def record(self):
        shown = subprocess.run([BINARY, "--print-save", os.path.join(self.data, "player.dat")],
                               capture_output=True, text=True, timeout=30)
        return json.loads(shown.stdout) if shown.returncode == 0 else None

    def wait_record(self, check, seconds=90):
        """The window's save once `check` holds (or as it is after `seconds`).
        A slow machine slows the game down (a frame runs at most a few
        steps): wait long, a win shows in the save as soon as it happens."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            r = self.record()
            if r and check(r):
                return r
            time.sleep(0.25)
        return self.record()

    def wait_won(self, level, seconds=90):
        r = self.wait_record(lambda r: r["temp_level"] == level + 1, seconds)
        return bool(r) and r["temp_level"] == level + 1

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


def ball_points(level):
    """Each ball's start in turn order, from the level file."""
    d = tempfile.mkdtemp(prefix="tintrail-win-")
    try:
        with Game(binary=BINARY, data_dir=d, scene="MAINMENU") as g:
            g.request("save_set", record={"current_level": level, "temp_level": level})
        with Game(binary=BINARY, data_dir=d, scene="LEVEL_PLAY") as g:
            g.advance(0.6)
            return [tuple(g.find(path=p)[0]["position"][:2])
                    for p in g.field("/LineControlManager", "LineControlManager", "cars")]
    finally:
        shutil.rmtree(d, ignore_errors=True)


def along(points, distance):
    """The point `distance` along the polyline `points`."""
    for a, b in zip(points, points[1:]):
        seg = ((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5
        if seg >= distance and seg > 0:
            t = distance / seg
            return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        distance -= seg
    return points[-1]


def plan_strokes(level):
    starts = ball_points(level)
    return [[starts[b["ball"]]] + [tuple(p) for p in b["finger"]] + [tuple(b["spot"])] for b in plan_of(level)]


def play(level, strokes, during=None):
    """Plays `strokes` in a window; `during(window)` runs once the drive is
    under way. Returns whether the level was won, and the game's stderr."""
    data = tempfile.mkdtemp(prefix="tintrail-win-")
    try:
        with Screen() as screen:
            w = Window(screen, level, data, len(strokes))
            try:
                for s in strokes:
                    w.drag(s)
                if during:
                    time.sleep(0.3)
                    during(w)
                won = w.wait_won(level)
            finally:
                w.close()
            with open(os.path.join(data, "log.txt")) as f:
                log = f.read()[-1500:]
            return won, "level %d not won in the window (record %s); log: %s" % (level, w.record(), log)
    finally:
        shutil.rmtree(data, ignore_errors=True)


@unittest.skipUnless(shutil.which("Xvfb") and shutil.which("xdotool"), "needs Xvfb and xdotool")
class WindowPlay(unittest.TestCase):
    def test_level_44_dragged_along_its_plan_wins_ten_times_in_ten(self):
        strokes = plan_strokes(44)
        with ThreadPoolExecutor(max(1, min(3, (os.cpu_count() or 2) // 2))) as pool:
            results = list(pool.map(lambda _: play(44, strokes), range(10)))
        self.assertEqual([won for won, _ in results], [True] * 10, [err for won, err in results if not won][:1])

    def test_touches_during_the_drive_leave_the_level_winnable(self):
        def tap_ground(w):
            w.tap((4.0, -6.0))

        def tap_where_the_first_ball_drives(strokes):
            def tap_driving_ball(w):
                # 0.3 s after the last stroke the first ball is about 6 x 0.45
                # units along its path (the lift and the tap take the rest).
                w.tap(along(strokes[0], 6.0 * 0.45))
            return tap_driving_ball

        rows = [(9, plan_strokes(9), tap_ground), (1, plan_strokes(1), tap_ground)]
        s3 = plan_strokes(3)
        rows.append((3, s3, tap_where_the_first_ball_drives(s3)))
        with ThreadPoolExecutor(max(1, min(3, (os.cpu_count() or 2) // 2))) as pool:
            results = list(pool.map(lambda r: play(*r), rows))
        for (level, _, during), (won, err) in zip(rows, results):
            with self.subTest(level=level, touch=during.__name__):
                self.assertTrue(won, err)

    def test_a_ball_drawn_again_out_of_turn_and_a_tap_on_a_spot_leave_the_turn(self):
        strokes = plan_strokes(2)
        first, second = strokes
        spot_of_second = second[-1]
        # A tap on the second ball's spot before anything is drawn is no path;
        # the first ball drawn, then drawn again on the second's turn; then
        # the second: the level is won.
        data = tempfile.mkdtemp(prefix="tintrail-win-")
        try:
            with Screen() as screen:
                w = Window(screen, 2, data, 2)
                try:
                    w.tap(first[-1])
                    time.sleep(0.3)
                    w.drag(first)
                    w.tap(spot_of_second)
                    time.sleep(0.3)
                    w.drag(first)
                    time.sleep(1.0)
                    self.assertEqual(w.record()["temp_level"], 2)  # nothing drives off alone
                    w.drag(second)
                    self.assertTrue(w.wait_won(2))
                finally:
                    w.close()
        finally:
            shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
