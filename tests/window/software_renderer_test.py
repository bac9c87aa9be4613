"""A window on the software renderer loads no GL driver: whether the
platform says GL could only be a software rasteriser here (Xvfb) or the
renderer is chosen by name (SDL_RENDER_DRIVER=software). Loading Mesa and
LLVM costs a start tens of milliseconds and about 90 MB. GL chosen by name
does load it, which shows the check sees a driver when there is one."""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from xscreen import Screen  # noqa: E402

BINARY = os.environ.get("TINTRAIL_BINARY", "build/tintrail")
GL_DRIVER = ("libGLX", "libGL.so", "libgallium", "libLLVM", "_dri.so")


def mapped_gl(proc):
    """The GL driver files the running game maps, looked at until it ends."""
    seen = set()
    while proc.poll() is None:
        try:
            with open("/proc/%d/maps" % proc.pid) as f:
                for line in f:
                    path = line.split()[-1] if len(line.split()) >= 6 else ""
                    if any(part in path for part in GL_DRIVER):
                        seen.add(os.path.basename(path))
        except OSError:
            break
        time.sleep(0.02)
    return seen


@unittest.skipUnless(shutil.which("Xvfb"), "needs Xvfb")
class SoftwareRenderer(unittest.TestCase):
    def test_the_software_renderer_loads_no_gl_driver(self):
        cases = (("given by the platform", {}, False),
                 ("chosen by name", {"SDL_RENDER_DRIVER": "software"}, False),
                 ("GL chosen by name", {"SDL_RENDER_DRIVER": "opengl"}, True))
        scratch = tempfile.mkdtemp(prefix="tintrail-software-renderer-")
        try:
            with Screen() as screen:
                for name, chosen, loads_gl in cases:
                    with self.subTest(name):
                        proc = subprocess.Popen(
                            [BINARY, "--frames", "60", "--scene", "LEVEL_PLAY",
                             "--data-dir", os.path.join(scratch, name.replace(" ", "-"))],
                            env=screen.env(**chosen), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
                        seen = mapped_gl(proc)
                        _, err = proc.communicate(timeout=120)
                        self.assertEqual(proc.returncode, 0, err[-2000:])
                        self.assertEqual(bool(seen), loads_gl, sorted(seen))
        finally:
            shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
