#!/usr/bin/env bash
# A device whose remote configuration puts Level2 before Level1 and unlocks climbing at level 4.
# The player starts on Level1, which the new order moves to the second place; winning it leads on
# to Level3, the third of the new order. The home screen then names level 4 as the unlock level.
# Usage: remote_config_run.sh path/to/tarrowin-headless
set -euo pipefail
source "$(dirname "$0")/play_common.sh"

mkdir -p "$work/data"
echo '{"game_sort":{"level_order":[2,1]},"special_control":4,"review_control":"30"}' > "$work/data/remote_config.json"
"$game" --seconds 13 --data-dir "$work/data" --script "$here/scripts/level1_from_home.script" \
  --host-log "$work/host.jsonl" --dump "$work/dump.json"

[ "$(saved CurrentLevel)" = 2 ] || fail "CurrentLevel is '$(saved CurrentLevel)'"
python3 - "$here" "$work/host.jsonl" "$work/dump.json" <<'PY' || fail "the remote configuration did not reach the game"
import json, sys
sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, sys.argv[1])
from scene_dump import SceneDump
props = [json.loads(json.loads(l)["args"][0]) for l in open(sys.argv[2]) if json.loads(l)["method"] == "trackUserSet"]
assert props == [{"load_remote_config": 1, "inter_delay": 0, "special_control": 4, "review_control": "30",
                  "game_sort": "{\"level_order\":[2,1]}"}], props
dump = SceneDump(sys.argv[3])
levels = dump.levels()
assert levels == ["Level3"], levels
assert dump.field("LevelNameText", "engine::Text", "text") == "LEVEL 3"
assert dump.field("UnlockLevelText", "engine::Text", "text") == "4"
PY
echo "remote_config_run: ok"
