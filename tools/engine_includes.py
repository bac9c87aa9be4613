#!/usr/bin/env python3
"""The engine's folders and the includes between them.

    tools/engine_includes.py            folder -> folder, with the number of includes
    tools/engine_includes.py --files    the same, with each including file and what it includes
    tools/engine_includes.py --cycles   only the folders that include each other (directly or
                                        round a longer loop), with the includes that close each loop

Reads the `#include "engine/<folder>/..."` lines of src/engine/<folder>/*.{h,cpp}
(the SDL and web backends are left out: nothing in the engine includes them).
Exits 1 when --cycles finds one, so it can stand in a check.
"""
import argparse
import collections
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "engine")
INCLUDE = re.compile(r'\s*#\s*include\s+"engine/([a-z0-9_]+)/([^"]+)"')


def read_edges(root):
    """{(from folder, to folder): [(file, included header), ...]}"""
    edges = collections.defaultdict(list)
    for folder in sorted(os.listdir(root)):
        path = os.path.join(root, folder)
        if not os.path.isdir(path) or folder == "backend":
            continue
        for name in sorted(os.listdir(path)):
            if not name.endswith((".h", ".cpp")):
                continue
            with open(os.path.join(path, name), encoding="utf-8") as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if m and m.group(1) != folder:
                        edges[(folder, m.group(1))].append((name, m.group(1) + "/" + m.group(2)))
    return edges


def loops(edges):
    """The strongly connected folders (Tarjan), each group of two or more."""
    graph = collections.defaultdict(set)
    for a, b in edges:
        graph[a].add(b)
    index, low, stack, on, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for v in sorted({x for e in edges for x in e}):
        if v not in index:
            visit(v)
    return groups


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--files", action="store_true", help="list each include")
    ap.add_argument("--cycles", action="store_true", help="only the folders that include each other")
    args = ap.parse_args()
    edges = read_edges(ROOT)
    if args.cycles:
        groups = loops(edges)
        for group in groups:
            print("loop: " + " ".join(group))
            for (a, b), incs in sorted(edges.items()):
                if a in group and b in group:
                    print(f"  {a} -> {b}")
                    for name, header in incs:
                        print(f"      {a}/{name} includes {header}")
        if not groups:
            print("no loops between the engine's folders")
        return 1 if groups else 0
    for (a, b), incs in sorted(edges.items()):
        print(f"{a} -> {b}  {len(incs)}")
        if args.files:
            for name, header in incs:
                print(f"      {a}/{name} includes {header}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
