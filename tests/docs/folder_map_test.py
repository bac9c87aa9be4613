"""The README's folder map names every folder of the source tree, and
docs/architecture.md's table names every layer src/CMakeLists.txt builds:
a folder or layer added without its line fails here."""
import os
import re
import subprocess
import unittest

SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))


def read(rel):
    with open(os.path.join(SOURCE, rel), encoding="utf-8") as f:
        return f.read()


def section(text, title):
    start = text.index(title)
    end = text.find("\n## ", start + len(title))
    return text[start:end if end >= 0 else len(text)]


def tracked_folders():
    """Folders that hold tracked files: the top level, and two levels under
    src/ (three under src/engine/backend/ and src/platform/), tools/ and scripts/."""
    try:
        files = subprocess.run(["git", "-C", SOURCE, "ls-files"], check=True, capture_output=True,
                               text=True).stdout.split()
    except (OSError, subprocess.CalledProcessError):
        files = [os.path.relpath(os.path.join(d, f), SOURCE) for d, _, fs in os.walk(SOURCE) for f in fs]
    folders = set()
    for f in files:
        parts = f.split("/")[:-1]
        if not parts or parts[0].startswith("build"):
            continue
        depth = {"src": 3 if parts[1:2] in (["engine"], ["platform"]) else 2, "tools": 2, "scripts": 2}.get(parts[0], 1)
        if parts[:3] == ["src", "engine", "backend"]:
            depth = 4
        folders.add("/".join(parts[:depth]))
    return sorted(folders)


class FolderMap(unittest.TestCase):
    def test_the_readme_names_every_folder(self):
        table = section(read("README.md"), "## Folder map")
        named = set(re.findall(r"`([^`]+)`", table))
        missing = []
        for folder in tracked_folders():
            if folder == "src/engine/backend" or folder.startswith("tests/"):
                continue  # the backends are listed one by one; tests/<name>/ is one line
            base = folder.rsplit("/", 1)[-1]
            inside = any(n.startswith(folder + "/") for n in named)
            if not inside and not ({folder, base + "/"} & named):
                missing.append(folder)
        self.assertEqual(missing, [], "folders missing from the README's folder map")

    def test_the_architecture_names_every_layer(self):
        layers = re.findall(r"^tintrail_layer\((\w+)", read("src/CMakeLists.txt"), re.M)
        self.assertIn("app", layers)
        table = read("docs/architecture.md")
        missing = [n for n in layers if "| `%s`" % n not in table]
        self.assertEqual(missing, [], "layers missing from docs/architecture.md")


if __name__ == "__main__":
    unittest.main()
