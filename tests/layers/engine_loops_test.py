"""The engine's folders include each other in no loop (docs/engine.md): the
engine's frame loop sits above what it composes, and the renderer knows
nothing of the UI (the UI hands it its canvases as a layer)."""
import os
import sys
import unittest

SOURCE = os.path.abspath(os.environ.get("TINTRAIL_SOURCE", "."))
sys.path.insert(0, os.path.join(SOURCE, "tools"))
import engine_includes  # noqa: E402

class EngineLoops(unittest.TestCase):
    def test_no_loop_between_the_engines_folders(self):
        edges = engine_includes.read_edges(os.path.join(SOURCE, "src", "engine"))
        groups = engine_includes.loops(edges)
        self.assertEqual(groups, [], "folders that include each other: %s" % "; ".join(" ".join(g) for g in groups))
        self.assertNotIn(("render", "ui"), edges, "render includes ui: %s" % edges.get(("render", "ui")))

    def test_the_tool_finds_a_loop_it_is_shown(self):
        edges = {("a", "b"): [("x.h", "b/y.h")], ("b", "c"): [("y.h", "c/z.h")], ("c", "a"): [("z.h", "a/x.h")],
                 ("c", "d"): [("z.h", "d/w.h")]}
        self.assertEqual(engine_includes.loops(edges), [["a", "b", "c"]])


if __name__ == "__main__":
    unittest.main()
