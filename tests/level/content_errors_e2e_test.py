"""Content errors through the real program name the file that holds the
fault and the JSON path inside it: a fault in a template a level uses names
the template (and the level that used it), a scene list entry naming a
missing file names scenes.json."""
import json
import os
import shutil
import subprocess
import tempfile
import unittest

BINARY = os.environ.get("TINTRAIL_BINARY", "build/tintrail")
SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))


class ContentErrorsNameTheirFile(unittest.TestCase):
    def test_each_fault_is_named_where_it_is_written(self):
        with tempfile.TemporaryDirectory(prefix="tintrail-errors-") as d:
            content = os.path.join(d, "content")
            shutil.copytree(os.path.join(SOURCE, "content"), content)

            def edit(rel, change):
                path = os.path.join(content, rel)
                with open(path) as f:
                    doc = json.load(f)
                change(doc)
                with open(path, "w") as f:
                    json.dump(doc, f)

            def radius(doc):
                index = [c["type"] for c in doc["components"]].index("CircleCollider2D")
                doc["components"][index]["radius"] = -3
                return index

            with open(os.path.join(content, "prefabs", "ball.json")) as f:
                ball = [c["type"] for c in json.load(f)["components"]].index("CircleCollider2D")
            with open(os.path.join(content, "scenes.json")) as f:
                scenes = json.load(f)["scenes"]
            level = [i for i, s in enumerate(scenes) if s["name"] == "LEVEL_PLAY"][0]
            with open(os.path.join(content, "levels", "level_01.json")) as f:
                user = [i for i, c in enumerate(json.load(f)["children"]) if c.get("prefab") == "prefabs/ball.json"][0]
            cases = [
                (lambda: edit("prefabs/ball.json", radius),
                 "prefabs/ball.json: /components/%d/radius: radius must be positive "
                 "(in the template used by levels/level_01.json at /children/%d/prefab)" % (ball, user)),
                (lambda: edit("scenes.json", lambda doc: doc["scenes"][level].update(file="scenes/nope.json")),
                 "scenes.json: /scenes/%d/file: file not found: scenes/nope.json" % level),
            ]
            pristine = os.path.join(d, "pristine")
            shutil.copytree(content, pristine)
            for change, named in cases:
                with self.subTest(named=named):
                    shutil.rmtree(content)
                    shutil.copytree(pristine, content)
                    change()
                    run = subprocess.run([BINARY, "--headless", "--scene", "LEVEL_PLAY", "--frames", "2", "--content",
                                          content, "--data-dir", os.path.join(d, "data")],
                                         capture_output=True, text=True, timeout=120)
                    self.assertEqual(run.returncode, 3, run.stderr[-2000:])
                    self.assertIn("tintrail: content error: " + named, run.stderr)


if __name__ == "__main__":
    unittest.main()
