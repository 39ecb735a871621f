#!/usr/bin/env python3
# Writes the climbing mode's content: the rising hazard's pictures and skeleton data, the
# initial segment, the pooled segments by difficulty, the mode's configurations and its two
# panels. Run from the repository root; edit the content here, not in the JSON.
import json, math, os, struct, zlib

def write_json(path, tree):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(tree, f, indent=2, ensure_ascii=False)
        f.write("\n")

def write_png(path, width, height, pixel):
    rows = b"".join(b"\x00" + bytes(c for x in range(width) for c in pixel(x, height - 1 - y)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))

# The hazard: a wide blob of goo with eyes and a jaw that opens wider frame by frame. It is drawn
# light so that each loop's tint colours it.
W, H = 280, 140
def hazard_pixel(mouth):
    def pixel(x, y):
        u, v = (x - W / 2) / (W / 2), y / H
        top = 0.62 + 0.16 * math.cos(u * 3.1) + 0.05 * math.sin(u * 17.0)
        if v > top or abs(u) > 0.99:
            return (0, 0, 0, 0)
        shade = int(150 + 90 * v)
        colour = (shade, shade, shade, 255)
        for ex in (-0.32, 0.32):  # eyes
            d = math.hypot((u - ex) * 2.0, (v - 0.52) * 4.0)
            if d < 0.28:
                return (255, 255, 235, 255) if d > 0.12 else (20, 10, 10, 255)
        jaw = 0.30 - 0.10 * mouth
        if abs(u) < 0.55 and jaw - 0.09 * mouth < v < 0.34 + 0.02 * mouth - 0.15 * u * u:
            tooth = (int((u + 1) * 14) % 2 == 0) and (v > 0.30 + 0.02 * mouth - 0.15 * u * u - 0.05 or v < jaw - 0.09 * mouth + 0.05)
            return (255, 255, 255, 255) if tooth else (40, 0, 10, 255)
        if v < 0.08 and int(x / 9) % 3 == 0:  # drips at the base
            return (shade, shade, shade, 200)
        return colour
    return pixel

os.makedirs("assets/images", exist_ok=True)
for frame in range(3):
    write_png(f"assets/images/Hazard{frame}.png", W, H, hazard_pixel(frame))
# The hazard's glow, fading upward: it shows at the bottom of the screen while the hazard itself is
# still out of sight below.
write_png("assets/images/HazardGlow.png", 8, 64, lambda x, y: (200, 90, 255, int(150 * (1 - y / 63) ** 1.6)))

write_json("assets/animations/RisingHazard.json", {
    "sprite": "images/Hazard0.png",
    "animations": [
        {"name": "idle", "duration": 1.6, "frames": ["images/Hazard0.png"], "color": "#8E7CC3", "bob": 0.08},
        # Far: a slow, purple chew.
        {"name": "gongji1", "duration": 1.2, "frames": ["images/Hazard0.png", "images/Hazard1.png"],
         "color": "#9B6BE0", "sway": 2, "bob": 0.12},
        # Mid: orange, the jaw working.
        {"name": "gongji2", "duration": 0.7, "frames": ["images/Hazard0.png", "images/Hazard1.png", "images/Hazard2.png",
                                                        "images/Hazard1.png"], "color": "#FF9A3C", "pulse": 0.05},
        # Close: red, snapping fast.
        {"name": "gongji3", "duration": 0.3, "frames": ["images/Hazard1.png", "images/Hazard2.png"],
         "color": "#FF3B3B", "pulse": 0.09, "sway": 3},
    ]})

def mesh(name, pos, scale, colour, wall=False, tag=None, collider=True, mesh_kind="Cube", extra=None):
    node = {"name": name, "position": list(pos), "scale": list(scale),
            "components": [{"type": "engine::MeshFilter", "mesh": mesh_kind}, {"type": "engine::MeshRenderer", "color": colour}]}
    if wall:
        node["layer"] = "Wall"
    if tag:
        node["tag"] = tag
    if collider:
        node["components"].append({"type": "engine::BoxCollider"})
    if extra:
        node.update(extra)
    return node

write_json("assets/templates/climb/RisingHazard.json", {
    "name": "RisingHazard", "layer": "DeadZone",
    "components": [
        {"type": "Tarrowin::Blocks::VerticalDeadZoneMovement", "m_SkeletonAnimation": "Skeleton", "m_FocusPoint": "Focus"},
        {"type": "Tarrowin::Blocks::DeadZone"},
        {"type": "engine::BoxCollider", "isTrigger": True, "center": [0, -1.5, 0], "size": [5.4, 4, 1]},
    ],
    "children": [
        {"name": "Glow", "position": [0, 3.2, -0.1], "scale": [70, 9, 1],
         "components": [{"type": "engine::SpriteRenderer", "sprite": "images/HazardGlow.png"}]},
        {"name": "Skeleton", "position": [0, 0.1, -0.3], "scale": [2, 2, 1],
         "components": [{"type": "engine::SkeletonAnimation", "skeletonData": "animations/RisingHazard", "animationName": "idle"}]},
        mesh("Goo", (0, -3.0, 0.2), (5.6, 4.6, 0.4), "#4B1F6B", collider=False),
        mesh("GooGlow", (0, -0.5, 0.1), (5.6, 0.25, 0.3), "#C77DFF", collider=False),
        {"name": "Focus", "position": [0, 2.5, 0]},
    ]})

# Segments: a shaft between two walls, 20 units tall, joined at BottomPoint and TopPoint. The
# hero climbs it by flying from wall to wall.
SEG_H = 20
LOOK = {"Easy": ("#1F4E5F", "#2F6F73"), "Medium": ("#3C2A5C", "#5A3E85"), "Hard": ("#4A1C1C", "#7A2E2E")}

# Windows of the tower behind the shaft, some lit, a different pattern in each segment.
WINDOW = {"Easy": ("#3E8A8F", "#F2D479"), "Medium": ("#6B4F9E", "#FFB86B"), "Hard": ("#8A3A3A", "#FF7B5C")}
def windows(difficulty, index):
    dark, lit = WINDOW[difficulty]
    out = []
    for row in range(5):
        for column, x in enumerate((-1.3, 0.0, 1.3)):
            seed = (index * 7 + row * 3 + column * 5) % 11
            if seed < 4:
                continue
            out.append(mesh(f"Window{row}{column}", (x, 1.6 + 4 * row, 2.85), (0.55, 0.8, 0.05), lit if seed > 8 else dark,
                            collider=False))
    return out

def shaft(difficulty, index, content):
    back, wall = LOOK[difficulty]
    children = [
        {"name": "BottomPoint", "position": [0, 0, 0]},
        {"name": "TopPoint", "position": [0, SEG_H, 0]},
        mesh("WallLeft", (-2.65, SEG_H / 2, 0), (0.3, SEG_H, 1), wall, wall=True, tag="WallBorder"),
        mesh("WallRight", (2.65, SEG_H / 2, 0), (0.3, SEG_H, 1), wall, wall=True, tag="WallBorder"),
        mesh("Backdrop", (0, SEG_H / 2, 3), (5.0, SEG_H, 0.1), back, collider=False),
        # Stripes on the backdrop show the climb's speed.
        *[mesh(f"Stripe{i}", (0, 2.5 + 5 * i, 2.9), (5.0, 0.08, 0.05), wall, collider=False) for i in range(4)],
        *windows(difficulty, index),
    ]
    children += content
    name = f"{difficulty}{index}"
    write_json(f"assets/templates/climb/{name}.json", {
        "name": name, "components": [{"type": "Tarrowin::Managers::LevelSegment", "m_Difficulty": difficulty}],
        "children": children})
    return {"segmentName": name, "segmentPrefab": f"templates/climb/{name}"}

def ledge(name, side, y, width=0.7, colour="#8D99AE"):
    x = side * (2.5 - width / 2)
    return mesh(name, (x, y, 0), (width, 0.3, 1), colour, wall=True)

def spawn(name, x, y, kind, chance=1.0, face_left=False):
    node = {"name": name, "position": [x, y, 0],
            "components": [{"type": "Tarrowin::Blocks::EnemySpawnPoint", "enemyType": kind, "spawnChance": chance,
                            "spawnOnEnable": True}]}
    if face_left:
        node["rotation"] = [0, 180, 0]
    return node

def placed(name, template, x, y, rotation=None):
    node = {"name": name, "template": template, "position": [x, y, 0]}
    if rotation:
        node["rotation"] = rotation
    return node

def laser_node(name, y, x0, x1):
    # The laser's ends sit at ±1.5 in its template; a scale stretches it to the span.
    span = (x1 - x0) / 3.0
    return {"name": name, "template": "templates/blocks/Laser", "position": [(x0 + x1) / 2, y, 0], "scale": [span, 1, 1]}

easy = [
    shaft("Easy", 1, [ledge("LedgeL", -1, 6), ledge("LedgeR", 1, 14), spawn("Walker", 2.0, 14.15, "BatonEnemy", 0.6)]),
    shaft("Easy", 2, [ledge("LedgeL", -1, 9, 1.1), placed("Crate", "templates/blocks/BreakableBox", -1.9, 9.15),
                      ledge("LedgeR", 1, 16)]),
    shaft("Easy", 3, [ledge("LedgeR", 1, 5), spawn("Walker", 2.0, 5.15, "BatonEnemy", 0.5),
                      ledge("LedgeL", -1, 12), ledge("LedgeR2", 1, 18)]),
    shaft("Easy", 4, [mesh("Pillar", (0, 10, 0), (0.5, 2.5, 1), "#8D99AE", wall=True)]),
    shaft("Easy", 5, [ledge("LedgeL", -1, 4, 1.2), placed("Glass", "templates/blocks/BreakableGlass", -1.9, 4.15),
                      ledge("LedgeR", 1, 13)]),
]
medium = [
    shaft("Medium", 1, [ledge("LedgeL", -1, 7, 1.2), spawn("Shield", -1.9, 7.15, "ShieldEnemy"),
                        ledge("LedgeR", 1, 15), spawn("Walker", 2.0, 15.15, "BatonEnemy")]),
    shaft("Medium", 2, [ledge("LedgeR", 1, 6, 1.3), placed("Wood", "templates/blocks/BreakableWood", 1.85, 6.15),
                        ledge("LedgeL", -1, 14), spawn("Walker", -2.0, 14.15, "BatonEnemy", 0.7)]),
    shaft("Medium", 3, [ledge("FloorL", -1, 8, 2.2), placed("ButtonGate", "templates/blocks/ButtonGate", -1.9, 8.15),
                        ledge("LedgeR", 1, 16)]),
    shaft("Medium", 4, [spawn("Flier", 0, 12, "FlyEnemy", 0.8), ledge("LedgeL", -1, 5), ledge("LedgeR", 1, 17)]),
]
hard = [
    shaft("Hard", 1, [laser_node("Laser", 10, -2.45, -0.2), ledge("LedgeR", 1, 5), spawn("Bomber", 2.0, 5.15, "BombEnemy"),
                      ledge("LedgeL", -1, 16)]),
    shaft("Hard", 2, [ledge("LedgeL", -1, 6, 1.2), spawn("Fire", -1.9, 6.15, "FireEnemy"),
                      laser_node("Laser", 14, 0.2, 2.45), ledge("LedgeR", 1, 18)]),
    shaft("Hard", 3, [ledge("LedgeR", 1, 7, 1.3), spawn("Shield", 1.85, 7.15, "ShieldEnemy"),
                      spawn("Flier", -0.5, 15, "FlyEnemy"), ledge("LedgeL", -1, 12)]),
    shaft("Hard", 4, [ledge("FloorR", 1, 9, 2.2), placed("ButtonGate", "templates/blocks/ButtonGate", 1.3, 9.15),
                      placed("Crate", "templates/blocks/BreakableBox", 2.0, 9.15), laser_node("Laser", 17, -2.45, -0.3)]),
]

# The first segment: a floor, the hero on it and the hazard below, out of sight until it rises.
write_json("assets/templates/climb/InitialSegment.json", {
    "name": "InitialSegment", "components": [{"type": "Tarrowin::Managers::LevelSegment", "m_Difficulty": "Easy"}],
    "children": [
        {"name": "BottomPoint", "position": [0, 0, 0]},
        {"name": "TopPoint", "position": [0, SEG_H, 0]},
        mesh("Floor", (0, -0.25, 0), (5.6, 0.5, 1), "#3A3F4B", wall=True, tag="WallBorder"),
        mesh("WallLeft", (-2.65, SEG_H / 2 - 5, 0), (0.3, SEG_H + 10, 1), "#2F6F73", wall=True, tag="WallBorder"),
        mesh("WallRight", (2.65, SEG_H / 2 - 5, 0), (0.3, SEG_H + 10, 1), "#2F6F73", wall=True, tag="WallBorder"),
        mesh("Backdrop", (0, SEG_H / 2 - 5, 3), (5.0, SEG_H + 10, 0.1), "#1F4E5F", collider=False),
        ledge("LedgeR", 1, 9),
        {"name": "HeroSpawn", "position": [-1.8, 0.0, 0], "children": [{"template": "templates/characters/Hero"}]},
        placed("Hazard", "templates/climb/RisingHazard", 0, -7),
    ]})

def phase(name, start, e, m, h):
    return {"phaseName": name, "startHeight": start, "easyWeight": e, "mediumWeight": m, "hardWeight": h}

write_json("assets/configs/VerticalLevelConfig.json", {
    "enemyConfigs": [
        {"type": "BatonEnemy", "prefab": "templates/enemies/BatonEnemy", "initialPoolSize": 3, "maxPoolSize": 10},
        {"type": "ShieldEnemy", "prefab": "templates/enemies/ShieldEnemy", "initialPoolSize": 2, "maxPoolSize": 6},
        {"type": "BombEnemy", "prefab": "templates/enemies/BombEnemy", "initialPoolSize": 1, "maxPoolSize": 4},
        {"type": "FireEnemy", "prefab": "templates/enemies/FireEnemy", "initialPoolSize": 1, "maxPoolSize": 4},
        {"type": "FlyEnemy", "prefab": "templates/enemies/FlyEnemy", "initialPoolSize": 2, "maxPoolSize": 6},
    ],
    "easySegments": easy, "mediumSegments": medium, "hardSegments": hard,
    "difficultyPhases": [phase("新手期", 0, 80, 18, 2), phase("适应期", 50, 55, 35, 10), phase("挑战期", 150, 30, 50, 20),
                         phase("困难期", 300, 15, 45, 40), phase("极限期", 500, 10, 35, 55)],
    "maxConsecutiveHard": 2, "maxConsecutiveMediumOrHard": 4})

write_json("assets/configs/VerticalRewardConfig.json", {
    "rewards": [{"requiredTotalHeight": 500 * k, "coinAmount": 200 + 200 * k} for k in range(1, 21)]})

# The two panels, on the 1080 x 1920 canvas.
def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None):
    return {"type": "engine::RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": [0.5, 0.5], "anchoredPosition": list(pos), "sizeDelta": list(size)}
STRETCH = rect((0, 0), (0, 0), (0, 0), (1, 1))
def ui(name, comps, children=None):
    node = {"name": name, "layer": "UI", "components": comps}
    if children:
        node["children"] = children
    return node
def text(s, size, colour=(1, 1, 1, 1)):
    return {"type": "engine::Text", "text": s, "fontSize": size, "color": list(colour), "alignment": "MiddleCenter",
            "fontStyle": "Bold", "raycastTarget": False}
def label(name, s, size, colour=(1, 1, 1, 1), pos=(0, 0), box=(900, 100)):
    return ui(name, [rect(pos, box), text(s, size, colour)])
def button(name, s, pos, size, colour, text_size=60, group=False):
    comps = [rect(pos, size), {"type": "engine::Image", "color": list(colour)}, {"type": "engine::Button"},
             {"type": "Tarrowin::Audio::UIButtonSound"}]
    if group:
        comps.append({"type": "engine::CanvasGroup"})
    return ui(name, comps, [ui("Label", [STRETCH, text(s, text_size)])])
DIM, CARD, GOLD = (0.02, 0.03, 0.08, 0.82), (0.13, 0.16, 0.30, 1), (1.0, 0.80, 0.20, 1)
GREEN, PURPLE, GREY = (0.20, 0.72, 0.33, 1), (0.55, 0.30, 0.85, 1), (0.35, 0.38, 0.45, 1)

def find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        hit = find(child, name)
        if hit:
            return hit
    return None

# The height-reward bar: the victory panel's bar, showing milestones of the total height.
with open("assets/templates/screens/VictoryPanel.json") as f:
    bar = json.loads(json.dumps(find(json.load(f), "LoopSkinReward")))
for component in bar["components"]:
    if component["type"] == "Tarrowin::Panels::LoopSkinRewardPanel":
        component.pop("m_VictoryPanel", None)
        component.pop("m_SkinCatalog", None)
        component["m_VerticalRewardConfig"] = "configs/VerticalRewardConfig"
    if component["type"] == "engine::RectTransform":
        component["anchoredPosition"] = [0, 60]
find(bar, "Caption")["components"][1]["text"] = "HEIGHT REWARDS"
for stage in ("1", "2", "3"):
    node = find(bar, f"Stage{stage}Background")
    node["components"] = [c for c in node["components"] if c["type"] not in ("engine::Button", "Tarrowin::Audio::UIButtonSound")]
    # Room for "Total 1500m" and "x800" on one line each.
    find(bar, f"Stage{stage}Text")["components"][0]["sizeDelta"] = [250, 50]
    find(bar, f"Stage{stage}Text")["components"][1]["fontSize"] = 30
    reward = find(node, "RewardText")["components"][0]
    reward["sizeDelta"], reward["anchoredPosition"] = [130, 40], [30, -48]

write_json("assets/templates/screens/VerticalSettlementPanel.json", ui("VerticalSettlementPanel", [
    STRETCH, {"type": "engine::CanvasGroup"},
    {"type": "Tarrowin::Panels::VerticalSettlementPanel", "m_PanelId": "VerticalSettlementPanel", "m_CanvasLayer": "Popup",
     "m_ReplayButton": "Card/ReplayButton", "m_ReturnHomeButton": "Card/ReturnHomeButton",
     "m_HeightText": "Card/HeightText", "m_TotalHeightText": "Card/TotalHeightText",
     "m_LoopSkinRewardPanel": "LoopSkinReward"}], [
    ui("Dim", [STRETCH, {"type": "engine::Image", "color": list(DIM)}]),
    ui("Card", [rect((0, 80), (960, 1480)), {"type": "engine::Image", "color": list(CARD)}], [
        label("Title", "CLIMB OVER", 120, GOLD, (0, 590), (900, 160)),
        label("HeightText", "Height: 0m", 84, (1, 1, 1, 1), (0, 420), (900, 130)),
        label("TotalHeightText", "Total Height: 0m", 52, (0.85, 0.88, 1, 1), (0, 300), (900, 90)),
        button("ReplayButton", "CLIMB AGAIN", (0, -330), (720, 190), GREEN, 70),
        button("ReturnHomeButton", "HOME", (0, -560), (480, 130), GREY, 52, group=True),
    ]),
    bar,
]))
write_json("assets/templates/screens/VerticalUnlockPanel.json", ui("VerticalUnlockPanel", [
    STRETCH, {"type": "engine::CanvasGroup"},
    {"type": "Tarrowin::Panels::VerticalUnlockPanel", "m_PanelId": "VerticalUnlockPanel", "m_CanvasLayer": "Popup",
     "m_PlayButton": "Card/PlayButton", "m_CloseButton": "Card/CloseButton"}], [
    ui("Dim", [STRETCH, {"type": "engine::Image", "color": list(DIM)}]),
    ui("Card", [rect((0, 60), (940, 900)), {"type": "engine::Image", "color": list(CARD)}], [
        label("Title", "CLIMB UNLOCKED!", 100, GOLD, (0, 300), (900, 150)),
        label("Body", "Fly up the endless tower.\nDon't let the goo catch you!", 48, (0.9, 0.92, 1, 1), (0, 110), (880, 200)),
        button("PlayButton", "CLIMB NOW", (0, -120), (640, 180), PURPLE, 68),
        button("CloseButton", "LATER", (0, -320), (420, 120), GREY, 48),
    ]),
]))
