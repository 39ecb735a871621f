#!/usr/bin/env bash
# A device whose remote configuration puts Level2 before Level1 and unlocks climbing at level 4.
# The player starts on Level1, which the new order moves to the second place; winning it leads on
# to Level3, the third of the new order. The home screen then names level 4 as the unlock level.
# Usage: remote_config_run.sh path/to/tarrowin-headless
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

saved() { sqlite3 "$work/data/prefs.db" "SELECT value FROM prefs WHERE key = '$1'"; }
fail() { echo "remote_config_run: $*" >&2; exit 1; }

mkdir -p "$work/data"
echo '{"game_sort":{"level_order":[2,1]},"special_control":4,"review_control":"30"}' > "$work/data/remote_config.json"
cat > "$work/script.txt" <<'SCRIPT'
0.30 press StartGameButton
2.00 aim -294.4 57.6   # along the floor, through the baton enemy, to the left wall
6.00 press ConfirmButton
8.00 quit
SCRIPT
"$game" --seconds 9 --data-dir "$work/data" --script "$work/script.txt" \
  --host-log "$work/host.jsonl" --dump "$work/dump.json"

[ "$(saved CurrentLevel)" = 2 ] || fail "CurrentLevel is '$(saved CurrentLevel)'"
python3 - "$work/host.jsonl" "$work/dump.json" <<'PY' || fail "the remote configuration did not reach the game"
import json, sys
props = [json.loads(json.loads(l)["args"][0]) for l in open(sys.argv[1]) if json.loads(l)["method"] == "trackUserSet"]
assert props == [{"load_remote_config": 1, "inter_delay": 0, "special_control": 4, "review_control": "30",
                  "game_sort": "{\"level_order\":[2,1]}"}], props
objects = json.load(open(sys.argv[2]))["objects"]
def walk(o):
    yield o
    for child in o.get("children", []):
        yield from walk(child)
every = [o for root in objects for o in walk(root)]
def field(name, type_, key):
    for o in every:
        if o["name"] == name:
            for c in o.get("components", []):
                if c["type"] == type_:
                    return c.get(key)
levels = [o["name"] for o in objects if o["name"].startswith("Level") and o["name"] != "LevelManager"]
assert levels == ["Level3"], levels
assert field("LevelNameText", "engine::Text", "text") == "LEVEL 3"
assert field("UnlockLevelText", "engine::Text", "text") == "4"
PY
echo "remote_config_run: ok"
