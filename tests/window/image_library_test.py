"""SDL_image is opened only when an image must be decoded: a window whose
first frame's pictures an earlier start kept never opens it (on the
software renderer and on GL), and without the library a window still runs,
saying once on stderr why it shows no pictures. The library is made
unloadable by a file of its name, not a library, first on LD_LIBRARY_PATH."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from xscreen import Screen  # noqa: E402

BINARY = os.environ.get("TINTRAIL_BINARY", "build/tintrail")
SAID = "the image library cannot be loaded"


@unittest.skipUnless(shutil.which("Xvfb"), "needs Xvfb")
class ImageLibrary(unittest.TestCase):
    def test_kept_pictures_need_no_image_library_and_a_missing_one_is_said(self):
        scratch = tempfile.mkdtemp(prefix="tintrail-image-library-")
        try:
            broken = os.path.join(scratch, "lib")
            os.makedirs(broken)
            with open(os.path.join(broken, "libSDL2_image-2.0.so.0"), "w") as f:
                f.write("not a library\n")
            with Screen() as screen:
                # Xvfb gives the software renderer unasked.
                for renderer, chosen in (("software", {}), ("opengl", {"SDL_RENDER_DRIVER": "opengl"})):
                    with self.subTest(renderer=renderer):
                        self.starts(screen, chosen, broken, os.path.join(scratch, renderer))
        finally:
            shutil.rmtree(scratch, ignore_errors=True)

    def starts(self, screen, chosen, broken, data):
        def window(frames, without_library):
            env = screen.env(**chosen, **({"LD_LIBRARY_PATH": broken} if without_library else {}))
            return subprocess.run([BINARY, "--frames", str(frames), "--scene", "LEVEL_PLAY", "--data-dir", data, "--log"],
                                  env=env, capture_output=True, text=True, timeout=120)

        # A first start without the library runs to its end, says once why it shows no
        # pictures, and keeps none (blanks kept would be read by the next start).
        ran = window(20, True)
        self.assertEqual(ran.returncode, 0, ran.stderr[-2000:])
        said = [line for line in ran.stderr.splitlines() if line.startswith("render: " + SAID)]
        self.assertEqual(len(said), 1, ran.stderr[-2000:])
        self.assertIn("libSDL2_image-2.0.so.0", said[0])
        self.assertIn("render: cannot load image", ran.stderr)
        kept = os.path.join(data, "pictures")
        self.assertEqual(os.listdir(kept) if os.path.isdir(kept) else [], [])

        # With the library: the first frame's pictures are kept.
        ran = window(1, False)
        self.assertEqual(ran.returncode, 0, ran.stderr[-2000:])
        self.assertNotIn(SAID, ran.stderr)
        self.assertTrue(os.listdir(kept))

        # The next start's first frame reads them and needs no image library.
        ran = window(1, True)
        self.assertEqual(ran.returncode, 0, ran.stderr[-2000:])
        self.assertNotIn(SAID, ran.stderr)


if __name__ == "__main__":
    unittest.main()
