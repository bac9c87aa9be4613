"""What a player hears around the sound device's opening, which comes a few
ms after the window's first frame: heard through SDL's "disk" audio driver,
which writes what would be played to a file (faster than real time here, so
a few frames write seconds of it). The main menu starts the music and plays
a click on its first frame, before the device is open: a run past the
opening plays them; a save that says sound off keeps the device silent once
it opens; a run that ends before its frame has taken the device (it waits
for the opening as it closes) plays nothing of what waited."""
import array
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from driver import Game  # noqa: E402
from xscreen import Screen  # noqa: E402

BINARY = os.environ.get("TINTRAIL_BINARY", "build/tintrail")


def samples(path):
    a = array.array("h")
    if os.path.exists(path):
        with open(path, "rb") as f:
            a.frombytes(f.read())
    return a


@unittest.skipUnless(shutil.which("Xvfb"), "needs Xvfb")
class SoundOpening(unittest.TestCase):
    def test_what_waited_for_the_device(self):
        with Screen() as screen:
            for case, sound_off, frames, heard in (
                ("a run past the opening", False, None, True),
                ("the save says sound off", True, None, False),
                ("a run that ends before the opening is taken", False, 1, False),
            ):
                with self.subTest(case):
                    scratch = tempfile.mkdtemp(prefix="tintrail-sound-opening-")
                    try:
                        out = self.run_menu(screen, scratch, sound_off, frames)
                        got = samples(out)
                        loudest = max(map(abs, got), default=0)
                        if heard:
                            self.assertGreater(loudest, 1000, "%d samples written" % len(got))
                        else:
                            self.assertEqual(loudest, 0, "%d samples written" % len(got))
                    finally:
                        shutil.rmtree(scratch, ignore_errors=True)

    def run_menu(self, screen, scratch, sound_off, frames):
        data = os.path.join(scratch, "data")
        out = os.path.join(scratch, "sound.raw")
        if sound_off:
            with Game(binary=BINARY, data_dir=data, scene="MAINMENU") as g:
                g.request("press", component="UiMenu", operation="SoundON")
        # A 23 ms buffer written every 1 ms.
        env = screen.env(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=out, SDL_DISKAUDIODELAY="1")
        if frames is not None:
            ran = subprocess.run([BINARY, "--frames", str(frames), "--scene", "MAINMENU", "--data-dir", data],
                                 env=env, capture_output=True, text=True, timeout=120)
            self.assertEqual(ran.returncode, 0, ran.stderr[-2000:])
            self.assertTrue(os.path.exists(out), "the device was opened")
            return out
        with Game(binary=BINARY, data_dir=data, scene="MAINMENU", window=True, env=env) as g:
            # The driver's frames take no real time: they run until the
            # device is open (the driver makes the file then), and some more.
            deadline = time.monotonic() + 60
            while not os.path.exists(out) and time.monotonic() < deadline:
                g.step(1)
                time.sleep(0.01)
            self.assertTrue(os.path.exists(out), "the device was opened")
            for _ in range(10):
                g.step(1)
                time.sleep(0.01)
        return out


if __name__ == "__main__":
    unittest.main()
