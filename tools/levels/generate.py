#!/usr/bin/env python3
"""Writes the campaign's level scenes from the level-design table.

    tools/levels/generate.py            write content/Scenes/Levels/L_<n>.json for every row
    tools/levels/generate.py --check    write nothing; list every scene that differs from the
                                        table (missing, changed or left over) and exit 1 if any

The table (campaign.txt beside this script) has one row per level; its header explains the
columns. Everything a row does not say - the camera, the player's tank, the level driver, the
interface objects every level shares, the scenery of the row's theme - comes from this file, so
the 46 scenes differ only where their rows do. Standard library only.
"""

import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TABLE = os.path.join(HERE, "campaign.txt")
SCENES = os.path.join(ROOT, "content", "Scenes", "Levels")

# Half-length of a lane: vehicles wrap at +-ROAD_HALF on X. Wide enough that lanes up to DEEP_LANE
# run out of sight on each side even in a landscape window, up to the camera's widest view; a lane
# further away, where that view is wider, runs to DEEP_ROAD_HALF.
ROAD_HALF = 60
DEEP_LANE = 30
DEEP_ROAD_HALF = 66


def lane_half(z):
    return ROAD_HALF if z < DEEP_LANE else DEEP_ROAD_HALF
# The widest view of a level: a window wider than this shows the level in a centred band.
MAX_ASPECT = 1.0
# A vehicle driving towards -X reappears at 1.13 x ROAD_HALF (the wrap rule of the characters), so
# its lane is a little longer than a forward lane.
REVERSED_WRAP = 1.13

# Body lengths along X of the vehicle templates, by the letter the table uses.
VEHICLES = {
    "C": ("prefabs/Vehicles/Car", "Car", 2.5),
    "V": ("prefabs/Vehicles/Van", "Van", 3.4),
    "B": ("prefabs/Vehicles/Bus", "Bus", 4.6),
    "T": ("prefabs/Vehicles/Truck", "Truck", 6.4),
}
# Body colours: cars and vans cycle through the first list; each lane of buses or trucks keeps one
# colour of the second, so that two long bodies side by side stay two.
CAR_COLOURS = [
    [0.85, 0.15, 0.12, 1], [0.15, 0.45, 0.85, 1], [0.95, 0.95, 0.92, 1], [0.95, 0.55, 0.1, 1],
    [0.1, 0.6, 0.6, 1], [0.62, 0.38, 0.88, 1], [0.62, 0.64, 0.68, 1], [0.9, 0.8, 0.15, 1],
]
LONG_COLOURS = [
    [0.95, 0.75, 0.1, 1], [0.2, 0.55, 0.3, 1], [0.88, 0.28, 0.24, 1], [0.32, 0.48, 0.92, 1],
]

# The visual themes: ground and sky colours, the sun, and the scenery set along the roads.
THEMES = {
    "meadow": {
        "ground": [0.42, 0.64, 0.29, 1], "sky": [0.53, 0.75, 0.92, 1],
        "sun": {"rotation": [50, -30, 0], "color": [1, 0.97, 0.9, 1], "intensity": 1.1},
        "near": ["tree", "tree", "tree", "barrier"], "far": ["building", "house", "tree"],
    },
    "desert": {
        "ground": [0.74, 0.61, 0.41, 1], "sky": [0.93, 0.83, 0.64, 1],
        "sun": {"rotation": [62, 25, 0], "color": [1, 0.93, 0.78, 1], "intensity": 1.2},
        "near": ["cactus", "cactus", "rock", "barrier"], "far": ["rock", "house", "cactus"],
    },
    "snow": {
        "ground": [0.9, 0.92, 0.96, 1], "sky": [0.72, 0.78, 0.86, 1],
        "sun": {"rotation": [35, -50, 0], "color": [0.88, 0.93, 1, 1], "intensity": 0.95},
        "near": ["snowtree", "snowtree", "lamp"], "far": ["snowhouse", "snowtree", "snowtree"],
    },
    "dusk": {
        "ground": [0.72, 0.68, 0.7, 1], "sky": [0.42, 0.3, 0.45, 1],
        "sun": {"rotation": [28, 60, 0], "color": [1, 0.68, 0.5, 1], "intensity": 1.0},
        "near": ["lamp", "lamp", "barrier"], "far": ["tower", "building", "house"],
    },
}

# Scenery kinds: template, scale range, and template fields set on the instance.
SNOW = [[0.95, 0.96, 1, 1]]
SCENERY = {
    "tree": ("prefabs/Scenery/Tree", (0.9, 1.3), {}),
    "snowtree": ("prefabs/Scenery/Tree", (0.9, 1.3), {"Crown/MeshRenderer.materials": [{"color": SNOW[0]}]}),
    "barrier": ("prefabs/Scenery/Barrier", (1, 1), {}),
    "house": ("prefabs/Scenery/House", (0.9, 1.2), {}),
    "snowhouse": ("prefabs/Scenery/House", (0.9, 1.2), {"Roof/MeshRenderer.materials": [{"color": SNOW[0]}]}),
    "building": ("prefabs/Scenery/Building", (0.9, 1.4), {}),
    "tower": ("prefabs/Scenery/Building", (1.6, 2.4), {"Walls/MeshRenderer.materials": [{"color": [0.42, 0.42, 0.5, 1]}],
                                                       "WindowsFront/MeshRenderer.materials": [{"color": [0.95, 0.8, 0.45, 1], "unlit": True}]}),
    "lamp": ("prefabs/Scenery/LampPost", (1, 1), {}),
    "cactus": ("prefabs/Scenery/Cactus", (0.8, 1.3), {}),
    "rock": ("prefabs/Scenery/Building", (0.3, 0.5), {"Walls/MeshRenderer.materials": [{"color": [0.62, 0.45, 0.32, 1]}],
                                                      "Roof/MeshRenderer.materials": [{"color": [0.55, 0.4, 0.28, 1]}],
                                                      "WindowsFront/MeshRenderer.materials": [{"color": [0.62, 0.45, 0.32, 1]}]}),
}

# The tank templates by the hit points they stand for: (most hit points, (template, its own hit
# points)). Tapping does 1.6 damage a hit, so the plain escort falls to one or two taps, the armoured
# one to two, the heavy one to three or more; the boss likewise by tiers of two taps.
TANK_TIERS = {
    "escort": [(2, ("prefabs/Tanks/EnemyTank", 2)), (3.2, ("prefabs/Tanks/EnemyTankArmoured", 3)),
               (float("inf"), ("prefabs/Tanks/EnemyTankHeavy", 4))],
    "boss": [(3.2, ("prefabs/Tanks/BossTank", 3)), (6.4, ("prefabs/Tanks/BossTankArmoured", 5)),
             (float("inf"), ("prefabs/Tanks/BossTankHeavy", 8))],
}

# The level's interface, placed where the level driver's interface object stands; the driver finds
# it in the scene.
INTERFACE_TEMPLATE = "prefabs/UI/GameUI"

# Templates every level holds, in this order, after its own objects and its driver (so that the
# audio manager finds the level current and starts no menu music). One line per template.
SHARED_TEMPLATES = [
    "prefabs/Audio/AudioManager",
]

ROW = re.compile(r"^\s*(\d+)\s*\|(.*)$")


class TableError(Exception):
    pass


class Lcg:
    """A small random sequence of our own, so that the scenery never depends on Python's version."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 4294967296.0

    def uniform(self, low, high):
        return low + (high - low) * self.next()

    def pick(self, items):
        return items[int(self.next() * len(items)) % len(items)]


def num(v):
    """Numbers as the scenes write them: whole numbers without a fraction, others to 3 places."""
    r = round(v, 3)
    return int(r) if r == int(r) else r


def parse_tank(text, where):
    m = re.fullmatch(r"(-?[\d.]+)/([\d.]+)", text.strip())
    if not m:
        raise TableError(f"{where}: expected Z/HITPOINTS, got \"{text.strip()}\"")
    return float(m.group(1)), float(m.group(2))


def parse_lane(text, where):
    """'>1.2 C8 B12 @-4': direction, speed, a repeated pattern of vehicles and the gaps after
    them, and optionally where the first one starts on X (default 0)."""
    tokens = text.split()
    if not tokens or tokens[0][0] not in "<>":
        raise TableError(f"{where}: a lane starts with > (towards +X) or < (towards -X): \"{text}\"")
    reversed_ = tokens[0][0] == "<"
    try:
        speed = float(tokens[0][1:])
    except ValueError:
        raise TableError(f"{where}: no speed after the direction in \"{text}\"")
    start, pattern, count = 0.0, [], None
    for tok in tokens[1:]:
        if tok.startswith("@"):
            start = float(tok[1:])
        elif tok.startswith("x"):
            count = int(tok[1:])
        elif tok[0] in VEHICLES and re.fullmatch(r"[A-Z][\d.]+", tok):
            pattern.append((tok[0], float(tok[1:])))
        else:
            raise TableError(f"{where}: \"{tok}\" is not a vehicle with its gap (C8), a start (@-4) or a count (x3)")
    if not pattern:
        raise TableError(f"{where}: a lane needs at least one vehicle")
    return {"reversed": reversed_, "speed": speed, "start": start, "pattern": pattern, "count": count}


def parse_row(number, text):
    cols = [c.strip() for c in text.split("|")]
    where = f"level {number}"
    if len(cols) != 6:
        raise TableError(f"{where}: expected 6 columns after the number (layout | theme | boss | escorts | roads | extras), "
                         f"got {len(cols)}")
    layout, theme, boss, escorts, roads, extras = cols
    if not re.fullmatch(r"[a-z][a-z -]*", layout):
        raise TableError(f"{where}: a layout is named in lower-case words, got \"{layout}\"")
    if theme not in THEMES:
        raise TableError(f"{where}: unknown theme \"{theme}\" (one of {', '.join(THEMES)})")
    level = {"number": number, "layout": layout, "theme": theme, "boss": parse_tank(boss, where), "escorts": [], "roads": [],
             "tutorial": False, "breather": False}
    if escorts != "-":
        level["escorts"] = [parse_tank(e, where) for e in escorts.split(",")]
    for road in roads.split(";"):
        m = re.fullmatch(r"\s*(-?[\d.]+)\s*:(.*)", road)
        if not m:
            raise TableError(f"{where}: a road is Z: LANE [, LANE], got \"{road.strip()}\"")
        lanes = [parse_lane(l, f"{where}, road at z {m.group(1)}") for l in m.group(2).split(",") if l.strip()]
        level["roads"].append({"z": float(m.group(1)), "lanes": lanes})
    for extra in extras.split():
        if extra == "-":
            continue
        if extra == "hint":
            level["tutorial"] = True
        elif extra == "breather":
            level["breather"] = True
        else:
            raise TableError(f"{where}: unknown extra \"{extra}\" (hint, breather or -)")
    return level


# Heights of the vehicle bodies, for the check that every tank can be seen over the traffic.
HEIGHTS = {"C": 1.4, "V": 1.9, "B": 2.1, "T": 2.5}
CAMERA_HEIGHT, CAMERA_Z = 14, -9
TANK_HALF_LENGTH = {"escort": 1.4, "boss": 1.9}


def check_readable(level):
    """Every tank must show at least the top of its hull over the vehicles of the lane in front of
    it, as the level camera sees it, and no tank may stand on a lane."""
    where = f"level {level['number']}"
    tanks = [("escort", z) for z, _ in level["escorts"]] + [("boss", level["boss"][0])]
    for kind, z in tanks:
        front, back = z - TANK_HALF_LENGTH[kind], z + TANK_HALF_LENGTH[kind]
        for road in level["roads"]:
            for lane in road["lanes"]:
                lane_z = road["z"] + (1 if lane["reversed"] else -1)
                if lane_z - 0.9 < back and lane_z + 0.9 > front:
                    raise TableError(f"{where}: the {kind} at z {num(z)} stands on the lane at z {num(lane_z)}")
                far_edge = lane_z + 0.85
                if far_edge > front:
                    continue
                tallest = max(HEIGHTS[k] for k, _ in lane["pattern"])
                # The sight line from the camera to the hull's top edge at the tank's front.
                hull = 0.8
                seen_over = hull + (CAMERA_HEIGHT - hull) * (front - far_edge) / (front - CAMERA_Z)
                if seen_over < tallest:
                    raise TableError(f"{where}: the {kind} at z {num(z)} hides behind the lane at z {num(lane_z)} "
                                     f"(its traffic is {tallest} high, the sight line passes at {seen_over:.2f})")


def read_table(path=TABLE):
    levels = {}
    with open(path, encoding="utf-8") as f:
        for line_number, line in enumerate(f, 1):
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            m = ROW.match(line)
            if not m:
                raise TableError(f"{path}:{line_number}: a row starts with the level number and a |")
            n = int(m.group(1))
            if n in levels:
                raise TableError(f"{path}:{line_number}: level {n} has two rows")
            levels[n] = parse_row(n, m.group(2))
            check_readable(levels[n])
    ordered = [levels[n] for n in sorted(levels)]
    check_variety(ordered)
    return ordered


# The longest run of consecutive levels that may share a layout: a player meets a new one at least
# every this many levels.
MAX_LAYOUT_RUN = 3


def check_variety(levels):
    run = 1
    for before, level in zip(levels, levels[1:]):
        run = run + 1 if level["layout"] == before["layout"] else 1
        if run > MAX_LAYOUT_RUN:
            raise TableError(f"level {level['number']}: the layout \"{level['layout']}\" runs for more than "
                             f"{MAX_LAYOUT_RUN} levels in a row")


# ---------------------------------------------------------------- building a scene

def lane_vehicles(lane, z, lane_index):
    """Places a lane's pattern along the road, behind its first vehicle in the direction of travel,
    as often as it fits whole, gaps included, into the lane's length (or the pattern's count); the
    length left over widens the gap at the seam."""
    reversed_ = lane["reversed"]
    half = lane_half(z)
    low, high = -half, (REVERSED_WRAP if reversed_ else 1) * half
    length = high - low
    out, centre, previous, i = [], lane["start"], 0.0, 0
    used = 0.0
    step = 1 if reversed_ else -1
    while True:
        kind, gap = lane["pattern"][i % len(lane["pattern"])]
        body = VEHICLES[kind][2]
        if lane["count"] is not None and i >= lane["count"] * len(lane["pattern"]):
            break
        # The gap behind the last one runs round to the first: it must fit too, or the seam would
        # close up and two bodies read as one.
        if lane["count"] is None and used + body + gap > length:
            break
        if i > 0:
            centre += step * (previous / 2 + lane["pattern"][(i - 1) % len(lane["pattern"])][1] + body / 2)
        out.append((kind, low + (centre - low) % length, z, lane_index))
        used += body + gap
        previous = body
        i += 1
    return out


def vehicle_object(kind, x, z, speed, reversed_, name, colour):
    prefab = VEHICLES[kind][0]
    fields = {"Vehicle.vehicleSpeed": num(speed), "Vehicle.vehicleReversed": reversed_,
              "Vehicle.roadDistance": lane_half(z)}
    fields["Model/Body/MeshRenderer.materials"] = [{"color": colour}]
    return {"prefab": prefab, "name": name, "position": [num(x), 0, num(z)], "set": fields}


def tank_template(kind, hitpoints):
    """The escort or boss template that looks as tough as the tank is: each tier adds armour,
    bands on the turret and size, so a player reads at a glance how many hits a tank takes."""
    for limit, template in TANK_TIERS[kind]:
        if hitpoints <= limit:
            return template
    raise AssertionError("the last tier takes any hit points")


def tank_object(kind, name, z, hitpoints):
    prefab, default_hitpoints = tank_template(kind, hitpoints)
    obj = {"prefab": prefab, "name": name, "position": [0, 0, num(z)],
           "set": {"Model/Turret/turret_aimer.objectToAimAt": "@player"}}
    if hitpoints != default_hitpoints:
        obj["set"]["PlayerCharacter.hitpointsMax"] = num(hitpoints)
    return obj


def scenery_objects(level, back_z):
    """Scenery of the level's theme beside the firing line and between the roads: near pieces close
    to the line, far pieces further out, none on a road or within 4 units of the line."""
    theme = THEMES[level["theme"]]
    rnd = Lcg(level["number"])
    blocked = [(r["z"] - 3, r["z"] + 3) for r in level["roads"]]
    objects = []

    def free(z, margin):
        return all(not (lo - margin < z < hi + margin) for lo, hi in blocked) and z < back_z - 2

    for band, kinds, x_range, step in (("near", theme["near"], (5, 12), 5.0), ("far", theme["far"], (14, 40), 7.0)):
        z = -4.0
        while z < back_z + 25:
            for side in (-1, 1):
                kind = rnd.pick(kinds)
                zz = z + rnd.uniform(-1, 1)
                margin = 0 if band == "near" else 1.5
                if not free(zz, margin) and zz < back_z:
                    continue
                if band == "near" and zz >= back_z - 2:
                    continue
                prefab, (s_lo, s_hi), fields = SCENERY[kind]
                x = side * rnd.uniform(*x_range)
                obj = {"prefab": prefab, "position": [num(x), 0, num(zz)]}
                scale = num(rnd.uniform(s_lo, s_hi))
                if kind in ("building", "tower", "rock"):
                    obj["scale"] = [scale, num(scale * rnd.uniform(0.8, 1.6)), scale]
                elif scale != 1:
                    obj["scale"] = scale
                if kind == "barrier":
                    obj["rotation"] = [0, num(rnd.uniform(-10, 10)), 0]
                if fields:
                    obj["set"] = fields
                objects.append(obj)
            z += step
    return objects


def build_scene(level):
    theme = THEMES[level["theme"]]
    boss_z, boss_hp = level["boss"]
    back_z = boss_z + 7
    objects = [
        {"name": "Sun", "rotation": theme["sun"]["rotation"],
         "components": [{"type": "Light", "lightType": 0, "color": theme["sun"]["color"], "intensity": theme["sun"]["intensity"]}]},
        {"name": "Main Camera", "id": "camera", "position": [0, 14, -9], "rotation": [36, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 60, "farClip": 400, "backgroundColor": theme["sky"], "maxAspect": MAX_ASPECT},
                        {"type": "CameraFollow"}, {"type": "CameraHideObjects"}, {"type": "LevelCamera", "target": "@player"}]},
        {"prefab": "prefabs/Scenery/Ground", "position": [0, 0, 20], "set": {"Grass/MeshRenderer.materials": [{"color": theme["ground"]}]}},
    ]
    for i, road in enumerate(level["roads"], 1):
        objects.append({"prefab": "prefabs/Scenery/Road", "position": [0, 0, num(road["z"])], "name": f"Road{i}"})
    objects += scenery_objects(level, back_z)
    objects.append({"prefab": "prefabs/Scenery/Wall", "position": [0, 0, num(back_z)], "name": "BackWall"})
    objects.append({"prefab": "prefabs/Tanks/PlayerTank", "id": "player", "name": "PlayerTank", "position": [0, 0, 0],
                    "set": {"PlayerCharacter.isPlayer": True}})
    for i, (z, hp) in enumerate(level["escorts"], 1):
        objects.append(tank_object("escort", f"EnemyTank{i}", z, hp))
    objects.append(tank_object("boss", "BossTank", boss_z, boss_hp))

    count, lane_index, car_colour = 0, 0, 0
    for road in level["roads"]:
        for lane in road["lanes"]:
            z = road["z"] + (1 if lane["reversed"] else -1)
            for kind, x, zz, _ in lane_vehicles(lane, z, lane_index):
                count += 1
                if kind in "BT":
                    colour = LONG_COLOURS[lane_index % len(LONG_COLOURS)]
                else:
                    colour = CAR_COLOURS[car_colour % len(CAR_COLOURS)]
                    car_colour += 1
                objects.append(vehicle_object(kind, x, zz, lane["speed"], lane["reversed"],
                                              f"{VEHICLES[kind][1]}{count}", colour))
            lane_index += 1

    objects.append({"prefab": INTERFACE_TEMPLATE})
    if level["tutorial"]:
        objects.append(tutorial_object())
    objects += [
        {"name": "GarbageObjects", "id": "garbage", "active": False, "position": [0, -40, 0], "components": [{"type": "GarbageObjects"}]},
        {"name": "InputManager", "id": "input", "components": [{"type": "InputManager"}]},
        {"name": "LevelManager", "components": [{"type": "LevelManager", "garbageObjects": "@garbage",
                                                 "playerCharacter": "@player:PlayerCharacter", "inputManager": "@input:InputManager",
                                                 "camera": "@camera:Camera"}]},
    ]
    objects += [{"prefab": path} for path in SHARED_TEMPLATES]
    return {"objects": objects}


def tutorial_text(name, id_, anchor_y, height, size, shadow):
    text = {"type": "Text", "fontSize": size}
    if shadow:
        text["color"] = [0, 0, 0, 0.6]
    rect = {"type": "RectTransform", "anchorMin": [0, anchor_y], "anchorMax": [1, anchor_y],
            "anchoredPosition": [6, -6] if shadow else [0, 0], "sizeDelta": [-80, height]}
    if shadow:
        return {"name": name + "Shadow", "components": [rect, text]}
    return {"name": name, "id": id_, "components": [rect, text]}


def tutorial_object():
    """The fire hint of the first levels: two lines, each over its shadow, on a canvas of their own."""
    return {"name": "Tutorial",
            "components": [{"type": "TutorialText", "upperText": "@upper:Text", "lowerText": "@lower:Text"}, {"type": "Canvas"}],
            "children": [tutorial_text("UpperText", "upper", 0.41, 110, 64, True), tutorial_text("UpperText", "upper", 0.41, 110, 64, False),
                         tutorial_text("LowerText", "lower", 0.33, 160, 96, True), tutorial_text("LowerText", "lower", 0.33, 160, 96, False)]}


def scene_text(level):
    return json.dumps(build_scene(level), indent=2) + "\n"


def main(argv):
    check = "--check" in argv[1:]
    unknown = [a for a in argv[1:] if a != "--check"]
    if unknown:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        levels = read_table()
    except (TableError, OSError) as e:
        print(f"generate.py: {e}", file=sys.stderr)
        return 1
    wanted = {f"L_{lv['number']}.json": scene_text(lv) for lv in levels}
    present = {f for f in os.listdir(SCENES) if re.fullmatch(r"L_\d+\.json", f)} if os.path.isdir(SCENES) else set()
    if check:
        problems = []
        for name, text in sorted(wanted.items()):
            path = os.path.join(SCENES, name)
            if name not in present:
                problems.append(f"{name}: missing")
            else:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        problems.append(f"{name}: differs from its row in the table")
        problems += [f"{name}: has no row in the table" for name in sorted(present - set(wanted))]
        for p in problems:
            print(f"generate.py --check: {p}", file=sys.stderr)
        if problems:
            print("generate.py --check: run tools/levels/generate.py and commit the scenes", file=sys.stderr)
            return 1
        print(f"generate.py --check: {len(wanted)} scenes match the table")
        return 0
    os.makedirs(SCENES, exist_ok=True)
    for name, text in wanted.items():
        path = os.path.join(SCENES, name)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    for name in present - set(wanted):
        os.remove(os.path.join(SCENES, name))
    print(f"generate.py: {len(wanted)} scenes written to {os.path.relpath(SCENES, ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
