#!/usr/bin/env bash
# A speed skill pressed during play: the first-run skill is used up in the store, and the hero
# flies faster under a wider camera while it runs.
# Usage: skill_press.sh path/to/tarrowin-headless
set -euo pipefail
source "$(dirname "$0")/play_common.sh"

# The fifth level: the first is the tutorial, where the HUD stays hidden.
mkdir -p "$work/data"
sqlite3 "$work/data/prefs.db" "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);
  INSERT INTO prefs VALUES ('CurrentLevel', 'int', 4), ('UnlockedMaxLevel', 'int', 4);"
cat > "$work/script.txt" <<'SCRIPT'
1.50 press StartGameButton
2.60 press BuffSpeedButton
3.40 quit
SCRIPT
"$game" --data-dir "$work/data" --script "$work/script.txt" --dump "$work/dump.json"

[ "$(saved Skill_Initialized)" = 1 ] || fail "Skill_Initialized is '$(saved Skill_Initialized)'"
[ "$(saved Skill_Speed_Count)" = 0 ] || fail "Skill_Speed_Count is '$(saved Skill_Speed_Count)'"
[ "$(saved Skill_Strength_Count)" = 1 ] || fail "Skill_Strength_Count is '$(saved Skill_Strength_Count)'"

python3 - "$work/dump.json" <<'PY' || fail "the speed skill does not show in the scene"
import json, sys
def walk(node):
    yield node
    for child in node.get("children", []):
        yield from walk(child)
objects = [o for root in json.load(open(sys.argv[1]))["objects"] for o in walk(root)]
def component(kind):
    return [c for o in objects for c in o["components"] if c["type"] == kind]
hero = component("Tarrowin::Characters::Hero")[0]
camera = component("engine::Camera")[0]
effect = [o for o in objects if o["name"] == "SpeedSkillEffect"][0]
assert abs(hero["externalSpeedMultiplier"] - 1.5) < 1e-6, hero
assert abs(camera["orthographicSize"] - 5.8) < 1e-3, camera
assert effect["active"], effect
PY
echo "skill_press: ok"
