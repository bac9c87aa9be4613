"""The layer rule, held by the build: a file is compiled with the very
command the build uses for a file of the folder it stands in (the Ninja rule
of its library, launcher included), and every way past the rule is refused
while the documented spellings compile.

The probe stands in a scratch copy of src/ whose folders link to the real
ones, so a relative include reaches the real headers as it would from the
folder itself, and nothing is written into the source tree."""
import os
import re
import shlex
import subprocess
import tempfile
import unittest

BUILD = os.path.dirname(os.path.abspath(os.environ.get("TINTRAIL_BINARY", "build/tintrail")))
SOURCE = os.path.abspath(os.environ.get("TINTRAIL_SOURCE", "."))

# (folder of the probe, a file of that folder whose command is used, include,
#  a text the refusal must contain or None when it must compile)
CASES = [
    # a relative include that leaves its folder, one and two folders up
    ("progress", "progress/save_system.cpp", '"../level/level_manager.h"', "outside its layer's include roots"),
    ("engine/core", "engine/core/world.cpp", '"../../level/level_manager.h"', "outside its layer's include roots"),
    # from one root into another the library does not have
    ("progress", "progress/save_system.cpp",
     '"%s/layers/progress/../level/level/level_manager.h"' % BUILD, "outside its layer's include roots"),
    # the SDL backend from a game layer: not under the engine's root
    ("level", "level/level_manager.cpp", '"engine/backend/sdl/offscreen.h"', "No such file"),
    # SDL itself from a game layer
    ("level", "level/level_manager.cpp", "<SDL2/SDL.h>", "only src/engine/backend/sdl"),
    # Box2D in the engine outside its physics folder
    ("engine/ui", "engine/ui/canvas.cpp", "<box2d/box2d.h>", "only the engine's physics"),
    # a layer the library does not link, by its root spelling
    ("progress", "progress/save_system.cpp", '"level/level_manager.h"', "No such file"),
    # the controls: what each folder may include
    ("progress", "progress/save_system.cpp", '"progress/player.h"', None),
    ("engine/physics", "engine/physics/physics2d.cpp", "<box2d/box2d.h>", None),
    ("app", "app/window_run.cpp", '"engine/backend/sdl/offscreen.h"', None),
]


def build_rules():
    """For each source of src/ the build compiles: its command, as the Ninja
    rule of its library spells it with $in, $out and $DEP_FILE left open."""
    with open(os.path.join(BUILD, "CMakeFiles", "rules.ninja")) as f:
        rules = dict(re.findall(r"^rule (\S+)\n(?:  .*\n)*?  command = (.*)$", f.read(), re.M))
    with open(os.path.join(BUILD, "build.ninja")) as f:
        ninja = f.read()
    found = {}
    for m in re.finditer(r"^build (\S+\.o): (CXX_COMPILER__\S+) (\S+\.cpp)[^\n]*\n((?:  .*\n)*)", ninja, re.M):
        src = os.path.relpath(os.path.realpath(m.group(3)), os.path.join(SOURCE, "src"))
        command = rules[m.group(2)]
        values = dict(re.findall(r"^  (\w+) = (.*)$", m.group(4), re.M))
        for name in ("DEFINES", "INCLUDES", "FLAGS"):
            command = command.replace("$" + name, values.get(name, ""))
        found[src] = command
    return found


class TheLayerRuleIsHeldByTheBuild(unittest.TestCase):
    def test_each_way_past_the_rule_is_refused_and_the_documented_spellings_compile(self):
        known = build_rules()
        with tempfile.TemporaryDirectory(prefix="tintrail-layers-") as tmp:
            src = os.path.join(tmp, "src")
            for folder in set(c[0] for c in CASES):
                os.makedirs(os.path.join(src, folder), exist_ok=True)
            # Every real folder and file beside the probes' folders.
            for top in os.listdir(os.path.join(SOURCE, "src")):
                self.link_beside(os.path.join(SOURCE, "src", top), os.path.join(src, top))
            for n, (folder, model, include, refusal) in enumerate(CASES):
                with self.subTest(folder=folder, include=include):
                    self.assertIn(model, known, "the build compiles no src/%s" % model)
                    probe = os.path.join(src, folder, "probe_%d.cpp" % n)
                    with open(probe, "w") as f:
                        f.write("#include %s\nint probe_%d() { return 0; }\n" % (include, n))
                    command = (known[model].replace("$in", shlex.quote(probe))
                               .replace("$out", shlex.quote(os.path.join(tmp, "probe_%d.o" % n)))
                               .replace("$DEP_FILE", shlex.quote(os.path.join(tmp, "probe_%d.d" % n))))
                    args = shlex.split(command)
                    run = subprocess.run(args, cwd=BUILD, capture_output=True, text=True,
                                         env=dict(os.environ, CCACHE_DISABLE="1"))
                    if refusal is None:
                        self.assertEqual(run.returncode, 0, run.stderr)
                    else:
                        self.assertNotEqual(run.returncode, 0, "compiled: #include %s in src/%s" % (include, folder))
                        self.assertIn(refusal, run.stderr)

    def link_beside(self, real, at):
        """Links `at` to `real`, or where `at` is a probe's folder, links
        each entry of `real` into it."""
        if not os.path.isdir(at):
            os.symlink(real, at)
            return
        for e in os.listdir(real):
            self.link_beside(os.path.join(real, e), os.path.join(at, e))


if __name__ == "__main__":
    unittest.main()
