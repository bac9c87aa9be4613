"""The engine's folders include each other in no loop but the one still to
be broken (core with content, input, time and tween: docs/engine.md). The
renderer knows nothing of the UI: the UI hands it its canvases as a layer."""
import os
import sys
import unittest

SOURCE = os.path.abspath(os.environ.get("TINTRAIL_SOURCE", "."))
sys.path.insert(0, os.path.join(SOURCE, "tools"))
import engine_includes  # noqa: E402

KNOWN = ["content", "core", "input", "time", "tween"]


class EngineLoops(unittest.TestCase):
    def test_no_loop_but_the_known_one_and_render_does_not_include_ui(self):
        edges = engine_includes.read_edges(os.path.join(SOURCE, "src", "engine"))
        for group in engine_includes.loops(edges):
            self.assertTrue(set(group) <= set(KNOWN), "a new loop between the engine's folders: %s" % " ".join(group))
        self.assertNotIn(("render", "ui"), edges, "render includes ui: %s" % edges.get(("render", "ui")))

    def test_the_tool_finds_a_loop_it_is_shown(self):
        edges = {("a", "b"): [("x.h", "b/y.h")], ("b", "c"): [("y.h", "c/z.h")], ("c", "a"): [("z.h", "a/x.h")],
                 ("c", "d"): [("z.h", "d/w.h")]}
        self.assertEqual(engine_includes.loops(edges), [["a", "b", "c"]])


if __name__ == "__main__":
    unittest.main()
