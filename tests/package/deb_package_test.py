"""The Debian package: made from the Release build by scripts/build-deb,
unpacked into a scratch root, and run from there as an installed program
would be, finding its content by itself. Exits 77 (skipped) without dpkg-deb."""
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.abspath(os.environ.get("TINTRAIL_SOURCE", os.path.join(os.path.dirname(__file__), "..", "..")))


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, timeout=kw.pop("timeout", 120), **kw)


class DebPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        made = run([os.path.join(SOURCE, "scripts", "build-deb")], cwd=SOURCE, timeout=1500)
        if made.returncode != 0:
            raise AssertionError("scripts/build-deb failed:\n" + made.stderr[-4000:])
        cls.deb = made.stdout.strip().splitlines()[-1]
        cls.scratch = os.path.realpath(tempfile.mkdtemp(prefix="tintrail-deb-"))
        cls.root = os.path.join(cls.scratch, "root")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)
        cls.program = os.path.join(cls.root, "usr", "games", "tintrail")
        cls.content = os.path.join(cls.root, "usr", "share", "games", "tintrail")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def field(self, name):
        return run(["dpkg-deb", "--field", self.deb, name]).stdout.strip()

    def play(self, program, *args):
        """Runs a program from a neutral folder, with its data in the scratch folder."""
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(self.scratch, "data"),
                   HOME=os.path.join(self.scratch, "home"), SDL_AUDIODRIVER="dummy")
        return run([program, *args], cwd=self.scratch, env=env)

    def test_the_unpacked_program_runs_headless_with_its_installed_content(self):
        version = self.play(self.program, "--version")
        self.assertEqual(version.returncode, 0, version.stderr)
        self.assertEqual(version.stdout.strip(), "tintrail " + self.field("Version"))

        ran = self.play(self.program, "--headless", "--frames", "60", "--log")
        self.assertEqual(ran.returncode, 0, ran.stderr[-2000:])
        self.assertIn("content from " + self.content + "\n", ran.stderr)
        self.assertTrue(os.path.isdir(os.path.join(self.scratch, "data", "tintrail")))

    def test_content_is_looked_for_next_to_the_program_then_installed_then_in_the_source_tree(self):
        beside = os.path.join(self.scratch, "beside")
        os.makedirs(beside)
        shutil.copy(self.program, beside)
        os.symlink(self.content, os.path.join(beside, "content"))
        alone = os.path.join(self.scratch, "alone")
        os.makedirs(alone)
        shutil.copy(self.program, alone)
        for program, expected in [(os.path.join(beside, "tintrail"), os.path.join(beside, "content")),
                                  (self.program, self.content),
                                  (os.path.join(alone, "tintrail"), os.path.join(SOURCE, "content"))]:
            ran = self.play(program, "--headless", "--frames", "1", "--log")
            self.assertEqual(ran.returncode, 0, ran.stderr[-2000:])
            self.assertIn("content from " + os.path.normpath(expected) + "\n", ran.stderr, program)

    def test_desktop_files_man_page_and_licences_are_in_place(self):
        share = os.path.join(self.root, "usr", "share")
        with open(os.path.join(share, "applications", "org.example.tintrail.desktop")) as f:
            desktop = f.read()
        self.assertRegex(desktop, r"(?m)^Categories=Game;LogicGame;$")
        self.assertRegex(desktop, r"(?m)^Exec=tintrail$")
        sizes = sorted(int(d.split("x")[0]) for d in os.listdir(os.path.join(share, "icons", "hicolor")))
        self.assertGreaterEqual(len(sizes), 5)
        self.assertIn(48, sizes)
        self.assertIn(256, sizes)
        for n in sizes:
            with open(os.path.join(share, "icons", "hicolor", f"{n}x{n}", "apps", "tintrail.png"), "rb") as f:
                head = f.read(24)
            self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual((int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")), (n, n))
        with open(os.path.join(share, "metainfo", "org.example.tintrail.metainfo.xml")) as f:
            self.assertRegex(f.read(), r"<screenshot type=\"default\">\s*<caption>[^<]+</caption>\s*<image>https://")

        # Every option of --help is described in the manual page.
        helped = set(re.findall(r"--[a-z][a-z-]*", self.play(self.program, "--help").stdout))
        with gzip.open(os.path.join(share, "man", "man6", "tintrail.6.gz"), "rt") as f:
            documented = set(re.findall(r"--[a-z][a-z-]*", f.read().replace("\\-", "-")))
        self.assertGreater(len(helped), 10)
        self.assertEqual(helped - documented, set())

        with open(os.path.join(share, "doc", "tintrail", "copyright")) as f:
            copyright_text = f.read()
        for name in ["DejaVu", "nlohmann-json", "CLI11", "SDL2", "Box2D", "License: Expat", "License: BSD-3-Clause"]:
            self.assertIn(name, copyright_text)

    def test_depends_name_the_linked_libraries_and_those_opened_at_run_time(self):
        depends = self.field("Depends")
        for package in ["fonts-dejavu-core", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-2.0-0",
                        "libsdl2-ttf-2.0-0", "libbox2d2", "libc6"]:
            self.assertRegex(depends, r"(^|, )" + re.escape(package) + r"( \(|,|$)")
        # Those two are opened at run time, not linked: only the line above
        # names them.
        needed = run(["objdump", "-p", self.program]).stdout
        self.assertNotIn("libSDL2_mixer", needed)
        self.assertNotIn("libSDL2_image", needed)

    @unittest.skipUnless(shutil.which("lintian"), "lintian is not installed")
    def test_lintian_finds_no_errors(self):
        checked = run(["lintian", "--fail-on", "error", self.deb], timeout=300)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)


if __name__ == "__main__":
    if not shutil.which("dpkg-deb"):
        print("deb_package_test: skipped: dpkg-deb is not installed")
        sys.exit(77)
    unittest.main()
