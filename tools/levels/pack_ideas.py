"""The one-line idea of each pack level: what is new in it (against the
levels before it in its pack), the pieces it holds, ground named, and what
its plan asks of the player."""
import json
import re

WORDS = {1: "one", 2: "two", 3: "three", 4: "four", 5: "five", 6: "six", 7: "seven"}
# The first time a kind of piece comes in a pack: what it does.
FIRST = {
    "wall": "a wall no path crosses",
    "slider": "a sweeper that slides to and fro and fails a ball it touches",
    "turner": "a sweeper that turns in place and fails a ball it touches",
    "mud": "mud that halves a ball's speed",
    "boost": "boost that doubles a ball's speed",
    "gate": "a gate that the switch of its colour opens",
}
COLOURS = ("Red", "Yellow", "Blue", "Pink", "Green", "Purple", "White", "Orange", "Brown")
# The generator's lead-ins, which this idea says in its own words.
LEADS = [r"^Round the walls: ", r"^Mind the sweepers?: ", r"^(Mud slows|Boost speeds), so time the routes: ",
         r"^[A-Z][a-z]+ opens the gate; "]


def count(n, one, many):
    return (f"{WORDS.get(n, n)} {many}" if n > 1 else one) if n else ""


def features(level_text):
    """What a level file holds, by kind."""
    level = json.loads(level_text)
    f = {"balls": 0, "coins": 0, "walls": 0, "sliders": 0, "turners": 0, "mud": 0, "boost": 0, "gates": []}
    for c in level["children"]:
        prefab, name = c.get("prefab", ""), c.get("name", "")
        if prefab.endswith("/ball.json"):
            f["balls"] += 1
        elif prefab.endswith("/coin.json"):
            f["coins"] += 1
        elif prefab.endswith(("/wall.json", "/wall_disc.json")) and name not in ("Wall Left", "Wall Right"):
            f["walls"] += 1  # the barrier round a gate is the gate's
        elif prefab.endswith("/sweeper.json"):
            turns = c.get("set", {}).get("Sweeper", {}).get("track") == "Turn"
            f["turners" if turns else "sliders"] += 1
        elif prefab.endswith("/mud.json"):
            f["mud"] += 1
        elif prefab.endswith("/boost.json"):
            f["boost"] += 1
        elif prefab.endswith("/gate.json"):
            f["gates"].append(name.split(" ", 1)[1])
    return f


def kinds(f):
    out = []
    for kind, key in (("gate", "gates"), ("wall", "walls"), ("slider", "sliders"), ("turner", "turners"),
                      ("mud", "mud"), ("boost", "boost")):
        if f[key]:
            out.append(kind)
    return out


def pieces_phrase(f, told):
    """The level's pieces, every kind named but those `told` already."""
    parts = []
    sweepers = f["sliders"] + f["turners"]
    if sweepers > 1 and not {"slider", "turner"} <= told:
        parts.append(count(sweepers, "", "sweepers"))
    elif f["sliders"] and "slider" not in told:
        parts.append("a sliding sweeper")
    elif f["turners"] and "turner" not in told:
        parts.append("a turning sweeper")
    if f["walls"] and "wall" not in told:
        parts.append(count(f["walls"], "a wall", "walls"))
    if f["mud"] and "mud" not in told:
        parts.append("mud")
    if f["boost"] and "boost" not in told:
        parts.append("boost")
    text = ", ".join(parts[:-1]) + (" and " if len(parts) > 1 else "") + (parts[-1] if parts else "")
    if f["gates"]:
        gate = f"{f['gates'][0]} opens the gate"
        return gate + (f", with {text}" if text else "")
    return ("With " + text) if told and text else text[:1].upper() + text[1:]


def core(generator_idea):
    for lead in LEADS:
        generator_idea = re.sub(lead, "", generator_idea)
    if generator_idea.startswith(COLOURS):
        return generator_idea
    return generator_idea[:1].lower() + generator_idea[1:]


GROUPS = (("walls", ("walls",)), ("sweepers", ("sliders", "turners")), ("ground", ("mud", "boost")))


KINDS_OF = {"walls": ("wall",), "sweepers": ("slider", "turner"), "ground": ("mud", "boost")}


def plural(group, f):
    if group != "ground":
        return group
    return "patches of " + " and ".join(k for k in ("mud", "boost") if f[k])


def new_things(f, sol, seen, last):
    """What this level brings that no level before it in the pack had (or,
    when nothing is, what it asks more of than the level before)."""
    out, told = [], set()
    for k in kinds(f):
        if k not in seen["kinds"]:
            out.append(FIRST[k])
            told.add(k)
    if f["balls"] > seen["balls"] and seen["balls"]:
        out.append(f"{WORDS[f['balls']]} balls")
    for group, keys in GROUPS:
        n = sum(f[k] for k in keys)
        if n > seen[group] > 0:
            out.append(f"{WORDS.get(n, n)} {plural(group, f)}")
            told.update(KINDS_OF[group])
    if f["coins"] > seen["coins"]:
        out.append(count(f["coins"], "a coin", "coins"))
    if sol["detours"] > seen["detours"]:
        out.append("a ball takes the long way" if sol["detours"] == 1 else f"{WORDS[sol['detours']]} balls take the long way")
    if out:
        return out, told
    n = sol["direct_conflicts"]
    if n > seen["conflicts"]:
        return ["two balls would meet on their straight lines" if n == 1
                else f"{WORDS.get(n, n)} pairs would meet on the straight lines"], told
    if sol["total_length"] > seen["length"] + 1e-6:
        return ["the longest ways yet"], told
    if sol["choice_bits"] > seen["choice"] + 1e-6:
        return ["fewer ways through than in any level before"], told
    if last and n > last["direct_conflicts"]:
        return ["more pairs would meet on the straight lines than in the last level"], told
    if last and sol["choice_bits"] > last["choice_bits"] + 1e-6:
        return ["fewer ways through than in the last level"], told
    if last and sol["total_length"] > last["total_length"] + 1e-6:
        return ["longer ways than in the last level"], told
    # The pack rises: what is left of the difficulty is the way round
    # against the straight line.
    return ["a longer way round, against the straight line, than in the last level"], told


def remember(f, sol, seen):
    seen["kinds"].update(kinds(f))
    seen["balls"] = max(seen["balls"], f["balls"])
    for group, keys in GROUPS:
        seen[group] = max(seen[group], sum(f[k] for k in keys))
    seen["coins"] = max(seen["coins"], f["coins"])
    seen["detours"] = max(seen["detours"], sol["detours"])
    seen["conflicts"] = max(seen["conflicts"], sol["direct_conflicts"])
    seen["length"] = max(seen["length"], sol["total_length"])
    seen["choice"] = max(seen["choice"], sol["choice_bits"])


def join(items):
    return "; ".join(items)


def pack_ideas(levels):
    """levels: [(level text, solution JSON of `tintrail-levels solve`)] in pack order -> ideas."""
    seen = {"kinds": set(), "balls": 0, "walls": 0, "sweepers": 0, "ground": 0, "coins": 0, "detours": 0, "conflicts": 0, "length": 0.0,
            "choice": 0.0}
    ideas, last = [], None
    for text, sol in levels:
        f = features(text)
        idea = core(json.loads(text)["idea"])
        new, told = new_things(f, sol, seen, last)
        remember(f, sol, seen)
        last = sol
        pieces = pieces_phrase(f, told)
        if pieces:
            ideas.append(("New: " + join(new) + ". " if new else "") + f"{pieces}: {idea}")
        else:
            ideas.append("New: " + join(new) + ". " + idea[:1].upper() + idea[1:])
    return ideas
