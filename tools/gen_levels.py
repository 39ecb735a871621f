#!/usr/bin/env python3
"""Writes level templates under "assets/tarrowin levels/" from the short descriptions below.

    tools/gen_levels.py            # every level described here
    tools/gen_levels.py Level5     # just those named
    tools/gen_levels.py --dress Level11 Level12   # hand-made levels: only their dressing

A level is a room as wide as the portrait view (walls at x = +-2.5 inside, floor top at y = -4.5)
and as tall as its climb: heights below are above the floor's top. The camera follows the hero's
height, so half the screen shows what lies under the floor: each theme draws its street, roof,
floor boards or pier down there, and every surface gets a lit lip and a shaded underside so its
edges read at a glance. Dressing has no colliders; only the "Geometry" group's boxes stop flights.
The theme matches the background the camera shows for the level's group of ten in the order.
"""
import json
import sys
from pathlib import Path

LEVELS_DIR = Path(__file__).resolve().parent.parent / "assets" / "tarrowin levels"
FLOOR_TOP = -4.5
INNER = 2.5          # the side walls' inner faces
WALL = 0.3
THICK = 0.3          # a platform's thickness
DRESS_HALF = 3.7     # dressing reaches past the view's sides, also when the speed skill zooms out

# Each theme: wall body, wall trim, platform body, platform lip, underside, then the art under the floor.
THEMES = {
    "dusk":     dict(wall="#4A3B5C", trim="#F5A3C7", body="#5E4B6E", lip="#FFE6F1", under="#2E2238", below="street", road="#2F2A3A", dash="#F4F1DE", kerb="#9A8FA6", base="#3A2C44", brick="#523E5E"),
    "night":    dict(wall="#2C3550", trim="#7FD4FF", body="#3A4566", lip="#9FE7FF", under="#161C2E", below="street", road="#1B2133", dash="#F4F1DE", kerb="#5E6A8A", base="#121826", brick="#25304A"),
    "rooftops": dict(wall="#6B5B4E", trim="#E8D3B0", body="#7D6B5D", lip="#F5E3C0", under="#3E332B", below="facade", road="#4A4F5A", dash="#F4D58D", kerb="#A9A29A", base="#5C6470", brick="#707A86"),
    "interior": dict(wall="#5B3A2E", trim="#D9A066", body="#6E4A36", lip="#F0C27B", under="#2E1D16", below="boards", road="#8A5A3B", dash="#B07A52", kerb="#C08A5C", base="#2A1B14", brick="#4A3022"),
    "harbour":  dict(wall="#3E4A5C", trim="#F3B176", body="#5A4636", lip="#E8B27A", under="#2A2019", below="pier", road="#6B5240", dash="#8C6C52", kerb="#7A5E48", base="#1F3252", brick="#3C5A86"),
    "neon":     dict(wall="#2A1736", trim="#FF3FA4", body="#3A2050", lip="#4DE1FF", under="#140A1C", below="street", road="#171022", dash="#FF7BC8", kerb="#5A3F6E", base="#0E0816", brick="#2A1740"),
    "subway":   dict(wall="#3C4D4F", trim="#F2C14E", body="#56686A", lip="#F2C14E", under="#1E2627", below="tracks", road="#1A1F20", dash="#8D99A0", kerb="#F2C14E", base="#141819", brick="#4A4036"),
}
THEME_BY_GROUP = ["dusk", "night", "rooftops", "interior", "harbour", "neon", "subway"]


def cube(name, x, y, sx, sy, color, z=0.0, sz=1.0, collider=False, tag="Untagged"):
    o = {"name": name}
    if collider:
        o["tag"], o["layer"] = tag, "Wall"
    o["position"] = [round(x, 3), round(y, 3), z]
    o["scale"] = [round(sx, 3), round(sy, 3), sz]
    comps = [{"type": "engine::MeshFilter", "mesh": "Cube"}, {"type": "engine::MeshRenderer", "color": color}]
    if collider:
        comps.append({"type": "engine::BoxCollider"})
    o["components"] = comps
    return o


def geometry(d):
    h = d["height"]
    top = FLOOR_TOP + h
    parts = [
        cube("Floor", 0, FLOOR_TOP - 0.25, 2 * INNER, 0.5, THEMES[d["theme"]]["body"], collider=True, tag="WallBorder"),
        cube("Ceiling", 0, top + 0.25, 2 * INNER, 0.5, THEMES[d["theme"]]["wall"], collider=True, tag="WallBorder"),
        cube("WallLeft", -INNER - WALL / 2, (FLOOR_TOP - 0.5 + top + 0.5) / 2, WALL, h + 1.0, THEMES[d["theme"]]["wall"], collider=True, tag="WallBorder"),
        cube("WallRight", INNER + WALL / 2, (FLOOR_TOP - 0.5 + top + 0.5) / 2, WALL, h + 1.0, THEMES[d["theme"]]["wall"], collider=True, tag="WallBorder"),
    ]
    for i, (x, y, w) in enumerate(d.get("platforms", []), 1):
        parts.append(cube(f"Platform{i}", x, FLOOR_TOP + y - THICK / 2, w, THICK, THEMES[d["theme"]]["body"], collider=True))
    for i, (x, y, w, ph) in enumerate(d.get("pillars", []), 1):
        parts.append(cube(f"Pillar{i}", x, FLOOR_TOP + y + ph / 2, w, ph, THEMES[d["theme"]]["wall"], collider=True))
    return parts


def boxes_of(parts):
    """(name, tag, centre x, centre y, width, height) of each geometry box."""
    return [(p["name"], p.get("tag", "Untagged"), p["position"][0], p["position"][1], p["scale"][0], p["scale"][1]) for p in parts]


def dressing(boxes, theme):
    t = THEMES[theme]
    out = []
    for name, tag, x, y, w, h in boxes:
        if name in ("WallLeft", "WallRight"):
            inner = x + (w / 2 if x < 0 else -w / 2)
            out.append(cube(name + "Trim", inner - (0.03 if x > 0 else -0.03), y + 0.25, 0.06, h - 0.5, t["trim"], z=-0.01, sz=1.04))
        elif name == "Ceiling":
            out.append(cube("CeilingTrim", x, y - h / 2 + 0.03, w, 0.06, t["trim"], z=-0.01, sz=1.04))
            out.append(cube("Cornice", x, y + h / 2 + 0.06, w + 2 * WALL + 0.2, 0.12, t["under"], z=-0.01, sz=1.1))
        elif name == "Floor":
            out.append(cube("FloorLip", x, y + h / 2 - 0.03, w, 0.06, t["lip"], z=-0.01, sz=1.04))
        else:
            out.append(cube(name + "Lip", x, y + h / 2 - 0.03, w, 0.06, t["lip"], z=-0.01, sz=1.04))
            out.append(cube(name + "Shade", x, y - h / 2 + 0.03, w, 0.06, t["under"], z=-0.01, sz=1.04))
    out += BELOW[t["below"]](t)
    return {"name": "Dressing", "children": out}


SHADES = (1.0, 0.93, 1.05, 0.97, 1.02, 0.9)


def shaded(color, f):
    return "#" + "".join(f"{max(0, min(255, int(int(color[i:i + 2], 16) * f))):02X}" for i in (1, 3, 5))


def band(name, y_top, height, color, z=0.0):
    """A strip of ground under the floor; a tall one in courses of slightly different shades,
    as worn asphalt or weathered brick shows, so that no flat fill covers the screen."""
    courses = max(1, round(height / 0.4))
    step = height / courses
    if courses == 1:
        return [cube(name, 0, FLOOR_TOP - 0.5 - y_top - height / 2, 2 * DRESS_HALF, height, color, z=z)]
    return [cube(f"{name}{k}", 0, FLOOR_TOP - 0.5 - y_top - step * (k + 0.5), 2 * DRESS_HALF, step, shaded(color, SHADES[k % len(SHADES)]), z=z)
            for k in range(courses)]


def row(name, y, w, h, color, step, offset=0.0, z=-0.01):
    """Pieces `w` by `h` along the ground under the floor, their tops `y` below the floor's bottom."""
    xs = []
    x = -DRESS_HALF + offset
    while x < DRESS_HALF:
        xs.append(x)
        x += step
    return [cube(f"{name}{i}", x + w / 2, FLOOR_TOP - 0.5 - y - h / 2, w, h, color, z=z, sz=1.02) for i, x in enumerate(xs)]


def below_street(t):
    parts = band("Kerb", 0.0, 0.3, t["kerb"]) + band("Road", 0.3, 2.6, t["road"]) + band("Gutter", 2.9, 0.2, t["kerb"]) \
        + band("Foundation", 3.1, 4.5, t["base"])
    parts += row("LaneDash", 1.6, 0.6, 0.1, t["dash"], 1.3, 0.2)
    for r in range(4):
        parts += row(f"Brick{r}_", 3.6 + r * 0.9, 0.8, 0.35, t["brick"], 1.0, 0.5 * (r % 2))
    return parts


def below_facade(t):
    parts = band("Parapet", 0.0, 0.25, t["kerb"]) + band("Facade", 0.25, 7.0, t["brick"])
    for r in range(4):
        parts += row(f"Window{r}_", 1.1 + r * 1.5, 0.7, 0.9, t["dash"] if r % 2 == 0 else t["base"], 1.4, 0.35)
        parts += row(f"Sill{r}_", 1.6 + r * 1.5, 0.9, 0.1, t["kerb"], 1.4, 0.25)
    return parts


def below_boards(t):
    parts = band("Skirting", 0.0, 0.2, t["kerb"]) + band("Joists", 0.2, 1.0, t["road"]) + band("Cellar", 1.2, 6.0, t["base"])
    parts += row("Board", 0.45, 0.9, 0.12, t["dash"], 1.0)
    parts += row("Beam", 1.4, 0.35, 5.5, t["brick"], 1.5, 0.3)
    return parts


def below_pier(t):
    parts = band("Planks", 0.0, 0.3, t["road"]) + band("Shadow", 0.3, 0.9, t["under"]) + band("Water", 1.2, 6.0, t["base"])
    parts += row("Piling", 0.3, 0.25, 3.0, t["kerb"], 1.2, 0.3, z=-0.02)
    for r in range(4):
        parts += row(f"Ripple{r}_", 1.8 + r * 1.1, 0.7, 0.08, t["brick"], 1.6, 0.4 * r)
    return parts


def below_tracks(t):
    parts = band("Edge", 0.0, 0.25, t["kerb"]) + band("Wall", 0.25, 1.6, t["wall"]) + band("Pit", 1.85, 6.0, t["base"])
    parts += row("Sleeper", 2.6, 0.5, 0.18, t["brick"], 0.9)
    parts += band("RailNear", 2.45, 0.08, t["dash"], z=-0.02) + band("RailFar", 3.1, 0.08, t["dash"], z=-0.02)
    parts += row("Tile", 0.6, 0.5, 0.3, t["body"], 0.7, 0.1)
    return parts


BELOW = {"street": below_street, "facade": below_facade, "boards": below_boards, "pier": below_pier, "tracks": below_tracks}


def enemy(kind, name, x, y, facing=90):
    e = {"template": f"templates/enemies/{kind}", "name": name, "position": [x, round(FLOOR_TOP + y, 3), 0]}
    if facing is not None:
        e["rotation"] = [0, facing, 0]
    return e


def build(d):
    parts = geometry(d)
    children = [{"name": "Geometry", "children": parts}, dressing(boxes_of(parts), d["theme"]),
                {"name": "HeroSpawn", "position": [d["hero"][0], round(FLOOR_TOP + d["hero"][1], 3), 0],
                 "children": [{"template": "templates/characters/Hero"}]}]
    if d.get("blocks"):
        blocks = []
        for b in d["blocks"]:
            kind, name, x, y = b[:4]
            o = {"template": f"templates/blocks/{kind}", "name": name, "position": [x, round(FLOOR_TOP + y, 3), 0]}
            if len(b) > 4:
                o.update(b[4])
            blocks.append(o)
        children.append({"name": "Blocks", "children": blocks})
    children.append({"name": "Enemies", "children": [enemy(*e) for e in d["enemies"]]})
    return {"name": d["name"], "components": [{"type": "Tarrowin::Managers::Level"}], "children": children}


def write(level):
    text = json.dumps(level, indent=1, ensure_ascii=False) + "\n"
    (LEVELS_DIR / f"{level['name']}.json").write_text(text)


def redress(name, theme):
    """A hand-made level keeps everything but its dressing, which is drawn again."""
    path = LEVELS_DIR / f"{name}.json"
    level = json.loads(path.read_text())
    geometry_group = next(c for c in level["children"] if c["name"] == "Geometry")
    kept = [c for c in level["children"] if c["name"] not in ("Surround", "Dressing")]
    at = kept.index(geometry_group) + 1
    kept.insert(at, dressing(boxes_of(geometry_group["children"]), theme))
    level["children"] = kept
    write(level)


def L(name, theme, height, hero, platforms, enemies, **more):
    d = dict(name=name, theme=theme, height=height, hero=hero, platforms=platforms, enemies=enemies)
    d.update(more)
    return d


B, F, S, W, BO, FL = "BatonEnemy", "FireEnemy", "ShieldEnemy", "HarmlessEnemy", "BombEnemy", "FlyEnemy"
R, LEFT = 90, -90   # facing right, facing left

DESCRIBED = [
    # The first ten: one idea each, under a dusk sky. Heights are above the floor's top.
    L("Level1", "dusk", 4.2, (1.2, 0), [(-1.2, 2.2, 2.0)], [(B, "Baton", -1.0, 0, R)]),
    L("Level2", "dusk", 9.6, (-1.5, 0), [(1.3, 3.2, 1.8), (-1.3, 6.8, 1.8)],
      [(B, "Baton", 0.9, 0, LEFT), (W, "Walker", 1.3, 3.2, LEFT)]),
    L("Level3", "dusk", 11.65, (0.0, 0),
      [(-1.5, 2.79, 1.6), (1.5, 5.4, 1.6), (0.0, 8.65, 1.4)],
      [(W, "Walker", -1.2, 0.0, R), (F, "Torch", 1.5, 5.4, R), (B, "Baton", 0, 8.65, LEFT)]),
    L("Level4", "dusk", 10.09, (-1.8, 0),
      [(0.0, 3.44, 2.4), (-1.6, 7.09, 1.4), (1.6, 7.09, 1.4)],
      [(B, "Baton", 1, 0.0, LEFT), (S, "Shield", 0.6, 3.44, R), (W, "Walker", -1.6, 7.09, R),
      (F, "Torch", 1.6, 7.09, LEFT)]),
    L("Level5", "dusk", 12.17, (1.5, 0),
      [(-1.4, 2.15, 1.6), (1.4, 3.85, 1.6), (-1.4, 6.83, 1.6), (1.4, 9.17, 1.6)],
      [(W, "Walker", 0.2, 0.0, R), (B, "Baton", -1.4, 2.15, R), (F, "Torch", 1.4, 3.85, LEFT),
      (S, "Shield", -1, 6.83, LEFT), (B, "Baton2", 1.4, 9.17, LEFT)]),
    L("Level6", "dusk", 11.12, (-1.8, 0),
      [(0.0, 2.41, 1.6), (-1.7, 5.26, 1.2), (1.7, 5.26, 1.2), (0.0, 8.12, 1.6)],
      [(B, "Baton", 0.9, 0.0, LEFT), (F, "Torch", 0, 2.41, R), (S, "Shield", -1.9, 5.26, R),
      (W, "Walker", 1.7, 5.26, LEFT), (B, "Baton2", 0, 8.12, R)]),
    L("Level7", "dusk", 12.95, (1.6, 0),
      [(-1.6, 3.44, 1.4), (0.0, 5.79, 1.2), (1.6, 8.12, 1.4), (-1.2, 9.95, 1.2)],
      [(F, "Torch", -0.2, 0.0, R), (B, "Baton", -1.6, 3.44, R), (S, "Shield", 0.2, 5.79, LEFT),
      (W, "Walker", 1.6, 8.12, LEFT), (B, "Baton2", -1.2, 9.95, R)]),
    L("Level8", "dusk", 13.08, (-1.6, 0),
      [(1.5, 1.89, 1.6), (-1.5, 3.8, 1.6), (1.5, 6.05, 1.6), (-1.5, 8.12, 1.6), (0.6, 10.08, 1.2)],
      [(B, "Baton", 0.3, 0.0, R), (S, "Shield", 1.9, 1.89, LEFT), (F, "Torch", -1.5, 3.8, R),
      (B, "Baton2", 1.5, 6.05, LEFT), (W, "Walker", -1.5, 8.12, R), (F, "Torch2", 0.6, 10.08, LEFT)]),
    L("Level9", "dusk", 12.43, (1.8, 0),
      [(0.0, 2.15, 1.0), (-1.8, 3.85, 1.2), (1.8, 3.85, 1.2), (-0.9, 7.09, 1.2), (0.9, 9.43, 1.2)],
      [(F, "Torch", -0.6, 0.0, LEFT), (S, "Shield", 0.2, 2.15, R), (B, "Baton", -1.8, 3.85, R),
      (W, "Walker", 1.8, 3.85, LEFT), (B, "Baton2", -0.9, 7.09, R), (S, "Shield2", 1.1, 9.43, LEFT)]),
    L("Level10", "dusk", 12.69, (0.0, 0),
      [(-1.6, 2.02, 1.4), (1.6, 2.02, 1.4), (0.0, 3.85, 2.0), (-1.7, 7.21, 1.2), (1.7, 7.21, 1.2), (0.0, 9.69, 1.6)],
      [(B, "Baton", -1.7, 0.0, R), (F, "Torch", -1.6, 2.02, R), (S, "Shield", 1.9, 2.02, LEFT),
      (W, "Walker", 0, 3.85, R), (B, "Baton2", -1.7, 7.21, R), (F, "Torch2", 1.7, 7.21, LEFT),
      (S, "Shield2", -0.5, 9.69, R)]),
    # After the object and rescue levels: one new idea a level, then the ideas together, a boss
    # closing each group of ten (the arenas of the first four bosses, in the group's theme).
    L("Level28", "rooftops", 6.5, (-1.8, 0), [(1.6, 3.4, 1.6)],
      [(B, "Baton", 1.4, 0, LEFT), (W, "Walker", 1.6, 3.4, LEFT)], pillars=[(0.0, 0, 0.4, 2.6)]),
    L("Level29", "rooftops", 14.0, (0.0, 0),
      [(-1.5, 2.6, 1.8), (1.5, 5.2, 1.8), (-1.5, 7.8, 1.8), (1.5, 10.4, 1.8)],
      [(F, "Torch", -1.5, 2.6, R), (B, "Baton", 1.5, 5.2, LEFT), (S, "Shield", -1.5, 7.8, R), (F, "Torch2", 1.5, 10.4, LEFT)]),
    "Level30",
    L("Level31", "rooftops", 6.0, (1.8, 0), [(-1.4, 3.0, 1.8)], [(BO, "Thrower", -1.6, 3.0, R)]),
    L("Level32", "rooftops", 8.0, (1.8, 0), [(-1.4, 3.0, 1.8), (1.4, 5.6, 1.6)],
      [(B, "Baton", -0.6, 0, R), (BO, "Thrower", -1.6, 3.0, R), (W, "Walker", 1.4, 5.6, LEFT)]),
    L("Level33", "rooftops", 6.0, (-1.8, 0), [(-1.4, 3.4, 1.6)], [(FL, "Flier", 0.8, 3.4, None)]),
    L("Level34", "interior", 10.0, (1.8, 0), [(-1.2, 3.8, 2.2)],
      [(FL, "Flier", -0.6, 2.6, None), (FL, "Flier2", 0.8, 7.4, None), (B, "Baton", -1.4, 3.8, R)]),
    L("Level35", "interior", 6.0, (1.9, 0), [(1.6, 3.6, 1.6)],
      [(W, "Walker", -1.9, 0, R), (B, "Baton", 1.6, 3.6, LEFT)], blocks=[("BreakableGlass", "Pane", -0.6, 0)]),
    L("Level36", "interior", 7.0, (-1.9, 0), [(-1.4, 3.8, 1.8)],
      [(B, "Baton", 1.9, 0, LEFT), (F, "Torch", -1.4, 3.8, R)], blocks=[("BreakableBox", "Crate", 0.6, 0)]),
    L("Level37", "interior", 7.0, (-1.9, 0), [(-1.5, 3.0, 1.6), (1.5, 3.0, 1.6)],
      [(B, "Baton", -1.5, 3.0, R), (S, "Shield", 1.5, 3.0, LEFT)], blocks=[("DeadZone", "Spikes", 0.6, 0)]),
    L("Level38", "interior", 8.0, (-1.9, 0), [(0.0, 3.4, 2.0), (-1.6, 6.0, 1.4)],
      [(F, "Torch", 0.0, 3.4, R), (W, "Walker", -1.6, 6.0, R), (B, "Baton", 1.2, 0, LEFT)], blocks=[("Flame", "Flame", 0.0, 0)]),
    L("Level39", "interior", 9.0, (1.9, 0), [(-1.4, 2.8, 1.8), (1.4, 5.6, 1.8)],
      [(B, "Baton", -1.4, 2.8, R), (F, "Torch", 1.4, 5.6, LEFT), (W, "Walker", -1.0, 0, R)],
      blocks=[("Laser", "Laser", 0.6, 4.2)]),
    "Level40",
    L("Level41", "interior", 9.0, (0.0, 0), [(-1.5, 3.2, 1.8), (1.5, 3.2, 1.8), (0.0, 6.2, 1.8)],
      [(S, "Shield", -1.5, 3.2, R), (S, "Shield2", 1.5, 3.2, LEFT), (B, "Baton", 0.0, 6.2, R)]),
    L("Level42", "interior", 12.0, (1.8, 0), [(-1.4, 2.8, 1.8), (1.4, 5.6, 1.8), (-1.4, 8.4, 1.8)],
      [(F, "Torch", -1.0, 0, R), (F, "Torch2", -1.4, 2.8, R), (F, "Torch3", 1.4, 5.6, LEFT), (B, "Baton", -1.4, 8.4, R)]),
    L("Level43", "interior", 9.0, (-1.9, 0), [(1.5, 3.4, 1.6), (-1.5, 6.0, 1.6)],
      [(BO, "Thrower", 1.6, 3.4, LEFT), (B, "Baton", 1.6, 0, LEFT), (BO, "Thrower2", -1.5, 6.0, R)], pillars=[(0.0, 0, 0.4, 2.2)]),
    L("Level44", "harbour", 9.0, (-1.9, 0), [(1.6, 3.0, 1.4)],
      [(FL, "Flier", -0.4, 3.6, None), (FL, "Flier2", 0.6, 6.4, None), (W, "Walker", 1.6, 3.0, LEFT)],
      blocks=[("DeadZone", "Spikes", 0.7, 0)]),
    L("Level45", "harbour", 8.0, (-2.0, 0), [(-1.4, 3.8, 1.8)],
      [(W, "Walker", 2.15, 0, LEFT), (B, "Baton", -1.4, 3.8, R)], blocks=[("ButtonGate", "ButtonGate", -0.8, 0)]),
    L("Level46", "harbour", 15.0, (0.0, 0),
      [(-1.6, 2.6, 1.4), (1.6, 2.6, 1.4), (0.0, 5.2, 1.8), (-1.6, 7.8, 1.4), (1.6, 10.4, 1.4), (-0.6, 12.4, 1.6)],
      [(B, "Baton", -1.6, 2.6, R), (F, "Torch", 1.6, 2.6, LEFT), (S, "Shield", 0.0, 5.2, R), (W, "Walker", -1.6, 7.8, R),
       (B, "Baton2", 1.6, 10.4, LEFT), (F, "Torch2", -0.6, 12.4, R), (W, "Walker2", 1.0, 0, LEFT)]),
    L("Level47", "harbour", 7.0, (1.9, 0), [(-1.5, 3.6, 1.6)],
      [(W, "Walker", -1.9, 0, R), (W, "Walker2", -1.5, 3.6, R), (B, "Baton", 0.4, 0, LEFT)], blocks=[("BreakableWood", "Boards", -0.8, 0)]),
    L("Level48", "harbour", 10.0, (1.9, 0), [(-1.4, 3.0, 1.8)],
      [(FL, "Flier", 0.6, 5.4, None), (FL, "Flier2", -0.8, 7.6, None), (B, "Baton", -1.4, 3.0, R)],
      blocks=[("Laser", "Laser", 0.6, 1.6)]),
    L("Level49", "harbour", 14.0, (0.0, 0),
      [(-1.6, 2.8, 1.4), (1.6, 5.8, 1.4), (-1.6, 8.2, 1.4), (1.4, 10.6, 1.8)],
      [(B, "Baton", -1.6, 2.8, R), (BO, "Thrower", 1.6, 5.8, LEFT), (S, "Shield", -1.6, 8.2, R), (F, "Torch", 1.4, 10.6, LEFT),
       (FL, "Flier", 0.0, 7.0, None), (W, "Walker", 1.6, 0, LEFT)]),
    "Level50",
    L("Level51", "harbour", 15.0, (0.0, 0),
      [(-1.5, 3.0, 1.8), (1.5, 6.0, 1.8), (-1.5, 9.0, 1.8), (1.5, 12.0, 1.8)],
      [(BO, "Thrower", -1.5, 3.0, R), (B, "Baton", 1.5, 6.0, LEFT), (BO, "Thrower2", -1.5, 9.0, R), (S, "Shield", 1.5, 12.0, LEFT)]),
    L("Level52", "harbour", 8.0, (-1.9, 0), [(-1.5, 3.2, 1.6), (1.5, 5.2, 1.6)],
      [(S, "Shield", -1.5, 3.2, R), (S, "Shield2", 1.5, 5.2, LEFT), (B, "Baton", 1.8, 0, LEFT)], blocks=[("DeadZone", "Spikes", 0.2, 0)]),
    L("Level53", "harbour", 10.0, (0.0, 0), [(-1.6, 3.8, 1.4), (1.6, 3.8, 1.4), (0.0, 7.0, 1.6)],
      [(F, "Torch", -1.9, 0, R), (F, "Torch2", 1.9, 0, LEFT), (F, "Torch3", 0.0, 7.0, R), (B, "Baton", -1.6, 3.8, R)],
      pillars=[(-1.0, 0, 0.3, 1.8), (1.0, 0, 0.3, 1.8)]),
    L("Level54", "neon", 11.0, (0.0, 0), [(0.0, 3.6, 1.6)],
      [(FL, "Flier", -1.2, 2.6, None), (FL, "Flier2", 1.2, 7.0, None), (FL, "Flier3", -0.8, 9.4, None), (W, "Walker", 0.0, 3.6, R)]),
    L("Level55", "neon", 9.0, (-1.9, 0), [(1.5, 3.2, 1.6), (-1.5, 6.0, 1.6)],
      [(B, "Baton", 1.6, 3.2, LEFT), (B, "Baton2", -1.5, 6.0, R), (F, "Torch", 1.8, 0, LEFT)],
      blocks=[("Flame", "Flame", 0.0, 0), ("Flame", "Flame2", 1.2, 3.2)]),
    L("Level56", "neon", 9.0, (-2.0, 0), [(1.4, 3.8, 1.8), (-1.6, 5.8, 1.4)],
      [(W, "Walker", 2.15, 0, LEFT), (B, "Baton", 1.4, 3.8, LEFT), (F, "Torch", -1.6, 5.8, R)],
      blocks=[("ButtonGate", "ButtonGate", -0.8, 0), ("BreakableBox", "Crate", 0.6, 3.8)]),
    L("Level57", "neon", 12.0, (1.9, 0), [(-1.4, 3.0, 1.8), (1.4, 6.0, 1.8), (-1.4, 9.0, 1.8)],
      [(B, "Baton", -1.4, 3.0, R), (S, "Shield", 1.4, 6.0, LEFT), (F, "Torch", -1.4, 9.0, R)],
      blocks=[("Laser", "Laser", 0.6, 1.5), ("Laser", "Laser2", -0.6, 7.5)]),
    L("Level58", "neon", 16.0, (0.0, 0),
      [(-1.6, 2.6, 1.4), (1.6, 5.2, 1.4), (-1.6, 6.8, 1.4), (1.6, 9.0, 1.4), (-1.0, 11.4, 1.6), (1.2, 13.4, 1.6)],
      [(B, "Baton", -1.6, 2.6, R), (F, "Torch", 1.6, 5.2, LEFT), (S, "Shield", -1.6, 6.8, R), (BO, "Thrower", 1.6, 9.0, LEFT),
       (W, "Walker", -1.0, 11.4, R), (B, "Baton2", 1.2, 13.4, LEFT), (FL, "Flier", 0.0, 8.0, None), (F, "Torch2", 1.2, 0, LEFT)]),
    L("Level59", "neon", 13.0, (-1.9, 0), [(1.4, 3.0, 1.8), (-1.4, 6.0, 1.8), (1.4, 9.0, 1.8)],
      [(S, "Shield", 1.4, 3.0, LEFT), (BO, "Thrower", -1.4, 6.0, R), (F, "Torch", 1.4, 9.0, LEFT), (FL, "Flier", 0.0, 11.0, None),
       (B, "Baton", 0.8, 0, LEFT)], blocks=[("DeadZone", "Spikes", -0.4, 0), ("Laser", "Laser", -0.6, 4.5)]),
    "Level60",
    # Late levels at the end of the order: ideas met before, together.
    L("Level25", "neon", 12.0, (1.9, 0), [(-1.4, 3.2, 1.8), (1.4, 6.6, 1.6), (-1.2, 9.4, 1.6)],
      [(FL, "Flier", 0.4, 4.8, None), (B, "Baton", -1.4, 3.2, R), (F, "Torch", 1.4, 6.6, LEFT),
       (S, "Shield", -1.2, 9.4, R), (FL, "Flier2", 0.6, 10.6, None)],
      blocks=[("Laser", "Laser", 0.4, 1.8), ("Laser", "Laser2", -0.4, 8.0)]),
    L("Level26", "neon", 10.0, (1.9, 0), [(-1.4, 3.4, 1.8), (1.4, 6.4, 1.8)],
      [(B, "Baton", -1.0, 0, R), (BO, "Thrower", -1.8, 3.4, R), (BO, "Thrower2", 1.8, 6.4, LEFT),
       (FL, "Flier", 0.0, 8.4, None)],
      blocks=[("BreakableGlass", "Pane", -0.9, 3.4), ("BreakableGlass", "Pane2", 0.9, 6.4)]),
    L("Level27", "neon", 11.0, (-2.0, 0), [(1.4, 3.8, 1.8), (-1.4, 6.4, 1.6), (1.2, 8.8, 1.4)],
      [(W, "Walker", 2.15, 0, LEFT), (B, "Baton", 1.8, 3.8, LEFT), (F, "Torch", -1.4, 6.4, R),
       (BO, "Thrower", 1.2, 8.8, LEFT)],
      blocks=[("ButtonGate", "ButtonGate", -0.8, 0), ("BreakableBox", "Crate", 0.8, 3.8),
              ("Laser", "Laser", -0.4, 5.2)]),
]

# Boss levels: the arena, boss and hero of a first boss level, in another group's theme.
ARENAS = {"Level30": ("Level11", "rooftops"), "Level40": ("Level12", "interior"),
          "Level50": ("Level13", "harbour"), "Level60": ("Level14", "neon")}


def arena(name, source, theme):
    level = json.loads((LEVELS_DIR / f"{source}.json").read_text())
    level["name"] = name
    t = THEMES[theme]
    for part in next(c for c in level["children"] if c["name"] == "Geometry")["children"]:
        for comp in part["components"]:
            if comp["type"] == "engine::MeshRenderer":
                comp["color"] = t["wall"] if part.get("tag") == "WallBorder" and part["name"] != "Floor" else t["body"]
    return level


# Hand-made levels whose dressing this tool draws (their group's theme).
REDRESSED = {"Level11": "night", "Level12": "night", "Level13": "night", "Level14": "night",
             "Level15": "night", "Level16": "night", "Level17": "night",
             "Level18": "night", "Level19": "night", "Level20": "night", "Level21": "rooftops",
             "Level22": "rooftops", "Level23": "rooftops", "Level24": "rooftops"}


def main(argv):
    if argv[:1] == ["--dress"]:
        for name in argv[1:] or REDRESSED:
            redress(name, REDRESSED[name])
        return
    for d in DESCRIBED:
        name = d if isinstance(d, str) else d["name"]
        if argv and name not in argv:
            continue
        if isinstance(d, str):
            source, theme = ARENAS[name]
            write(arena(name, source, theme))
            redress(name, theme)
        else:
            write(build(d))


if __name__ == "__main__":
    main(sys.argv[1:])
