"""The README's folder map names every folder of the source tree, and
docs/architecture.md's table names every layer src/CMakeLists.txt builds
with the links it has there: a folder or layer added without its line, or a
link added or dropped without the table, fails here."""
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

    def test_the_architecture_table_lists_each_layers_links(self):
        built, documented = layer_links(), table_links()
        for layer, links in built.items():
            with self.subTest(layer=layer):
                self.assertEqual(documented.get(layer), links,
                                 "docs/architecture.md's table against src/CMakeLists.txt")


# What a library links, in the words of the table.
OUTSIDE = {"nlohmann_json::nlohmann_json": "nlohmann-json", "PkgConfig::SDL2": "SDL2",
           "CLI11::CLI11": "CLI11", "${host_backend}": "web"}


def layer_links():
    """Layer -> the set of what its tintrail_layer(...) LINKS names."""
    found = {}
    for call in re.findall(r"^tintrail_layer\((.*?)\)", read("src/CMakeLists.txt"), re.M | re.S):
        words = call.split()
        links, on = set(), False
        for w in words[1:]:
            if w in ("FOLDER", "EXCLUDE", "HIDE", "PRIVATE_LINKS", "ALLOW", "LINKS"):
                on = w == "LINKS"
            elif on:
                links.add(OUTSIDE.get(w, w[len("tintrail_"):] if w.startswith("tintrail_") else w))
        found[words[0]] = links
    return found


def table_links():
    """Layer -> the set of names in the table's links column (notes in
    brackets left out, "(web)" read as web)."""
    found = {}
    for row in re.findall(r"^\| `(\w+)`.*\| ([^|]*) \|$", read("docs/architecture.md"), re.M):
        layer, cell = row
        cell = re.sub(r"\((\w+)\)", r"\1", cell)          # (web)
        cell = re.sub(r"\([^)]*\)", "", cell)               # notes
        found[layer] = {c.strip() for c in cell.split(",") if c.strip()}
    return found


if __name__ == "__main__":
    unittest.main()
