#!/usr/bin/python3
"""Writes the page folder's service worker (sw.js) from web/sw.js: the files
it keeps for offline play and the build's version, a hash of those files, so
every build that changes any of them is a new version and an unchanged one is
not.

Usage: service_worker.py TEMPLATE FOLDER
"""
import hashlib
import json
import os
import sys

# What the page loads, below the folder; the icons' folder is taken whole.
PAGE = ["tintrail.html", "tintrail.js", "tintrail.wasm", "tintrail.data", "manifest.webmanifest"]
ICONS = "icons"


def files(folder):
    out = list(PAGE)
    icons = os.path.join(folder, ICONS)
    if os.path.isdir(icons):
        out += sorted(f"{ICONS}/{n}" for n in os.listdir(icons) if n.endswith(".png"))
    missing = [f for f in out if not os.path.isfile(os.path.join(folder, f))]
    if missing:
        sys.exit(f"service_worker: missing in {folder}: {', '.join(missing)}")
    return out


def version(folder, names):
    h = hashlib.sha256()
    for n in names:
        h.update(n.encode() + b"\0")
        with open(os.path.join(folder, n), "rb") as f:
            h.update(hashlib.sha256(f.read()).digest())
    return h.hexdigest()[:16]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    template, folder = sys.argv[1:]
    names = files(folder)
    with open(template) as f:
        text = f.read()
    text = text.replace("'@VERSION@'", json.dumps(version(folder, names)))
    text = text.replace("@FILES@", json.dumps(names))
    out = os.path.join(folder, "sw.js")
    with open(out + ".tmp", "w") as f:
        f.write(text)
    os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main()
