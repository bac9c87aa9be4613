"""Adds tempting coins to levels: near where two balls' shortest routes pass
each other, but off every route, so a player who wants them must bend a path
into the risky crossing. The shortest safe solution stays as it was; run
`tintrail-levels check` afterwards.

    python3 tools/levels/tempt_coins.py 20 49 [--per-level 2]
"""
import argparse
import json
import math
import os
import subprocess

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TOOL = os.path.join(ROOT, "build", "tintrail-levels")
BALL_R, SPOT_R, COIN_R = 0.55, 0.25, 0.3


def seg_dist(p, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    L = dx * dx + dy * dy
    t = 0 if L == 0 else max(0, min(1, ((p[0] - ax) * dx + (p[1] - ay) * dy) / L))
    return math.hypot(p[0] - ax - t * dx, p[1] - ay - t * dy)


def route_dist(p, route):
    return min(seg_dist(p, route[i], route[i + 1]) for i in range(len(route) - 1))


def tempt(path, per_level):
    level = json.load(open(path))
    sol = json.loads(subprocess.check_output([TOOL, "solve", path]))
    routes = [b["drag"] for b in sol["balls"]]
    ground = level["children"][0]
    gx, gy = ground.get("position", [0, 0])[:2]
    gw, gh = ground["set"]["BoxCollider2D"]["size"]
    things = [(c["position"][0], c["position"][1]) for c in level["children"][1:]]
    coins = [c for c in level["children"] if "coin" in c.get("prefab", "")]
    candidates = []
    for i in range(len(routes)):
        for j in range(i + 1, len(routes)):
            for a in routes[i]:
                for b in routes[j]:
                    m = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
                    if math.dist(a, b) > 3.0:
                        continue
                    candidates.append(m)
    chosen = []
    for m in candidates:
        m = (round(m[0] * 4) / 4, round(m[1] * 4) / 4)
        if not (gx - gw / 2 + 0.8 <= m[0] <= gx + gw / 2 - 0.8 and gy - gh / 2 + 0.8 <= m[1] <= gy + gh / 2 - 0.8):
            continue
        # Off every route: the shortest plan must not pick it up by chance.
        if min(route_dist(m, r) for r in routes) < BALL_R + COIN_R + 0.25:
            continue
        # Tempting: a small bend of some route would reach it.
        if min(route_dist(m, r) for r in routes) > 1.6:
            continue
        if any(math.dist(m, t) < 1.4 for t in things + chosen):
            continue
        chosen.append(m)
        if len(chosen) >= per_level:
            break
    n = len(coins)
    for k, m in enumerate(chosen):
        level["children"].append({"prefab": "prefabs/coin.json", "name": "Coin %d" % (n + k + 1), "position": [m[0], m[1]]})
    with open(path, "w") as f:
        json.dump(level, f, indent=2)
        f.write("\n")
    return len(chosen)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("first", type=int)
    ap.add_argument("last", type=int)
    ap.add_argument("--per-level", type=int, default=2)
    a = ap.parse_args()
    for n in range(a.first, a.last + 1):
        path = os.path.join(ROOT, "content", "levels", "level_%02d.json" % n)
        print("level %d: %d tempting coin(s) added" % (n, tempt(path, a.per_level)))


if __name__ == "__main__":
    main()
