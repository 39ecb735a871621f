#!/usr/bin/env python3
# Writes assets/templates/characters/HeroPreview.json: the hero's figure alone, for the skins
# screen's turnable preview. No Hero, no physics, no skin controller (equipping dresses the
# playing hero's), and every part on the "HeroPreview" layer that only the preview camera draws.
# Run from the repository root after changing the hero's figure.
import json
PHYSICS = {"engine::Rigidbody", "engine::BoxCollider", "engine::SphereCollider", "engine::CapsuleCollider", "engine::CharacterJoint"}

def strip(n):
    out = {k: v for k, v in n.items() if k not in ("components", "children", "layer")}
    out["layer"] = "HeroPreview"
    comps = [c for c in n.get("components", []) if c.get("type") not in PHYSICS]
    if comps: out["components"] = comps
    if n.get("children"): out["children"] = [strip(c) for c in n["children"]]
    return out

hero = json.load(open("assets/templates/characters/Hero.json"))
model = next(c for c in hero["children"] if c.get("name") == "Model")
skin = next(c for c in hero["components"] if c["type"] == "PlayerSkinController")
figure = strip(model)
figure["name"] = "Figure"
# The figure's front is +z; a quarter turn here and the viewer's resting yaw of 90 face it to the camera.
figure["rotation"] = [0, 90, 0]
preview = {"name": "HeroPreview", "layer": "HeroPreview", "children": [{"name": "Pivot", "layer": "HeroPreview", "children": [figure]}]}
viewer = {"heroesBaseRenderer": skin["heroesBaseRenderer"], "bodyPartRenderers": skin["bodyPartRenderers"],
          "helmetRenderer": skin["helmetRenderer"]}
with open("assets/templates/characters/HeroPreview.json", "w") as f:
    json.dump(preview, f, indent=2)
    f.write("\n")
print(json.dumps(viewer))
