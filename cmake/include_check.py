#!/usr/bin/env python3
"""Compiles one file of a layer, then refuses it when it reached one of the
game's or engine's headers other than through an include root the layer's
library has (cmake/layers.cmake).

A root reaches exactly the layers the library links, so a header read any
other way is a hole in the layer rule: a relative include that leaves its
folder ("../level/level_manager.h"), an absolute path, or a climb out of one
root into another ("../../level/level/x.h"). The compiler itself lists every
header it read (the dependency file of -MF); each one whose real place is
under src/ must be named, as the compiler opened it, inside one of the -I
roots below the layer roots folder.

Used as the compiler launcher of every layer library:
  include_check.py LAYER_ROOTS SOURCE_DIR [LAUNCHER...] COMPILER ARGS...
"""
import os
import subprocess
import sys


def headers_read(depfile):
    """The files a make-style dependency file lists (after the colon)."""
    with open(depfile, encoding="utf-8", errors="surrogateescape") as f:
        text = f.read().replace("\\\n", " ")
    deps = []
    for line in text.splitlines():
        _, sep, rest = line.partition(": ")
        if not sep:
            continue
        word = ""
        i = 0
        while i < len(rest):
            c = rest[i]
            if c == "\\" and i + 1 < len(rest) and rest[i + 1] in " #":
                word += rest[i + 1]
                i += 2
                continue
            if c in " \t":
                if word:
                    deps.append(word)
                word = ""
            else:
                word += c
            i += 1
        if word:
            deps.append(word)
    return deps


def option(args, flag):
    """The value of `flag` in args, given as `flag value` or `flagvalue`."""
    for i, a in enumerate(args):
        if a == flag and i + 1 < len(args):
            return args[i + 1]
    return None


def include_dirs(args):
    dirs = []
    for i, a in enumerate(args):
        if a in ("-I", "-isystem", "-iquote") and i + 1 < len(args):
            dirs.append(args[i + 1])
        elif a.startswith("-I") and len(a) > 2:
            dirs.append(a[2:])
    return dirs


def main(argv):
    if len(argv) < 4:
        print("usage: include_check.py LAYER_ROOTS SOURCE_DIR COMPILER ARGS...", file=sys.stderr)
        return 2
    roots_dir = os.path.normpath(os.path.abspath(argv[1]))
    source_dir = os.path.realpath(argv[2])
    command = argv[3:]
    code = subprocess.call(command)
    if code != 0:
        return code if code > 0 else 1

    depfile = option(command, "-MF")
    source = option(command, "-c")
    if not depfile or not os.path.exists(depfile):
        return 0  # nothing lists what was read (not a compile with dependencies)
    roots = [os.path.normpath(os.path.abspath(d)) for d in include_dirs(command)]
    roots = [r for r in roots if r.startswith(roots_dir + os.sep)]
    cwd = os.getcwd()
    holes = []
    for dep in headers_read(depfile):
        named = os.path.normpath(os.path.join(cwd, dep))
        real = os.path.realpath(named)
        if source and real == os.path.realpath(os.path.join(cwd, source)):
            continue
        if not real.startswith(source_dir + os.sep):
            continue  # a system, generated or third-party header
        if any(named.startswith(r + os.sep) for r in roots):
            continue
        holes.append(os.path.relpath(real, os.path.dirname(source_dir)))
    if not holes:
        return 0
    what = os.path.relpath(os.path.realpath(source), os.path.dirname(source_dir)) if source else "this file"
    for h in holes:
        print(f"{what}: error: reads {h} by a path outside its layer's include roots; "
              f"include a layer's header by its root spelling (\"level/level_manager.h\"), which "
              f"reaches only the layers this library links (see docs/architecture.md)", file=sys.stderr)
    obj = option(command, "-o")
    for f in (obj, depfile):
        if f and os.path.exists(f):
            os.remove(f)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
