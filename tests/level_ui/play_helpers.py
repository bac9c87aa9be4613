"""Playing the level scene through the automation driver: straight paths
from each ball to the spot of its colour, drawn in the sequencer's turn
order, and small readers of panels and texts."""
import json
import math
import os
import tempfile

SOURCE = os.environ.get("TINTRAIL_SOURCE", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
STEP = 0.65  # path sample spacing in world units, above the 0.6 dot spacing
UI = "LevelUiManager"


def straight(a, b, step=STEP):
    """Points from a to b every `step` units, ending exactly on b."""
    length = math.dist(a, b)
    n = int(length / step)
    pts = [tuple(a)]
    pts += [(a[0] + (b[0] - a[0]) * i * step / length, a[1] + (b[1] - a[1]) * i * step / length)
            for i in range(1, n + 1)]
    pts.append(tuple(b))
    return pts


def spots_by_colour(g):
    return {g.field(s["path"], "ParkSpot", "car_color"): s["position"][:2] for s in g.find(tag="park")}


def balls_in_turn_order(g):
    """(ball path, ball position, colour) in the order the sequencer hands out turns."""
    out = []
    for path in g.field("/LineControlManager", "LineControlManager", "cars"):
        ball = g.find(path=path)[0]
        out.append((path, ball["position"][:2], g.field(path, "LineDrawerRay", "car")))
    return out


def content_with(settings):
    """A new folder of the game's content with these settings changed (the
    rest linked to the shipped files); the caller removes it."""
    root = tempfile.mkdtemp(prefix="tintrail-content-")
    src = os.path.join(SOURCE, "content")
    for name in os.listdir(src):
        if name != "settings.json":
            os.symlink(os.path.join(src, name), os.path.join(root, name))
    with open(os.path.join(src, "settings.json")) as f:
        s = json.load(f)
    s.update(settings)
    with open(os.path.join(root, "settings.json"), "w") as f:
        json.dump(s, f)
    return root


def plan_of(level):
    """The bot's winning plan of a level (content/level_plans.json): per ball
    in turn order, the finger's points and its spot."""
    with open(os.path.join(SOURCE, "content", "level_plans.json")) as f:
        return json.load(f)["levels"]["level_%02d.json" % level]["balls"]


def play_plan(g, level):
    """Draws every ball along the bot's plan of the level, as a finger would."""
    g.advance(0.6)
    order = balls_in_turn_order(g)
    for entry in plan_of(level):
        _, pos, _ = order[entry["ball"]]
        g.drag([tuple(pos)] + [tuple(p) for p in entry["finger"]] + [tuple(entry["spot"])], then=2)


def solve_level(g, via=None):
    """Draws every ball's path; `via` maps a colour to a point the path
    passes through first (to make two balls meet)."""
    g.advance(0.6)  # the sequencer finds the balls 0.5 s after the level starts
    spots = spots_by_colour(g)
    for _, pos, colour in balls_in_turn_order(g):
        target = spots[colour]
        if via and colour in via:
            pts = straight(pos, via[colour]) + straight(via[colour], target)[1:]
        else:
            pts = straight(pos, target)
        g.drag(pts, then=2)


def panel(g, name):
    for p in g.request("ui")["panels"]:
        if p["path"].endswith("/" + name):
            return p
    raise AssertionError("no panel " + name)


def texts(g):
    return {t["path"].rsplit("/", 1)[-1]: t["text"] for t in g.request("ui")["texts"]}


def wait_for_panel(g, name, limit=8.0):
    """Advances until the panel is fully popped in; returns the seconds waited."""
    waited = 0.0
    while waited < limit:
        p = panel(g, name)
        if p["active"] and p["alpha"] >= 1.0:
            return waited
        g.advance(0.25)
        waited += 0.25
    raise AssertionError(name + " did not come up within %.1f s" % limit)


def save(g):
    return g.request("save")["record"]


def open_level(g, level=1, cover=7.1, then=1.0):
    """From the main menu as a player: Play, the first pack, and the level's
    button once the level selection's loading cover (7 s) is gone; then
    `then` seconds into the level."""
    g.press(component="UiMenu", operation="Play")
    g.press(component="PackList", operation="Open", arg=0)
    g.advance(cover)
    g.press(component="LevelSelection", operation="Play", arg=level)
    g.advance(then)


def start_at(level, data_dir, binary=None, extra=(), **record):
    """The level scene on a save that has reached `level` (and any other
    counters given), as a player who got that far; the caller owns data_dir."""
    from driver import Game
    if level != 1 or record:
        setup = Game(binary=binary, data_dir=data_dir, scene="MAINMENU")
        setup.request("save_set", record=dict({"temp_level": level, "current_level": level}, **record))
        setup.close()
    return Game(binary=binary, data_dir=data_dir, scene="LEVEL_PLAY", seed=3, extra=extra)


def via(pos, points, target):
    """A path from `pos` through `points` in order to `target`."""
    out = [tuple(pos)]
    for p in list(points) + [target]:
        out += straight(out[-1], p)[1:]
    return out


def balls(g):
    """Colour -> (ball path, position) of the level's balls."""
    return {g.field(b["path"], "LineDrawerRay", "car"): (b["path"], b["position"][:2]) for b in g.find(tag="car")}


def until(g, check, limit=6.0, frames=1):
    """Steps until check() is true; returns the frames stepped."""
    n, dt = 0, g.state()["dt"]
    while not check():
        if n * dt > limit:
            raise AssertionError("not reached within %.1f s" % limit)
        g.step(frames)
        n += frames
    return n
