#!/usr/bin/env bash
# A new player's first level, start to finish: start is pressed on the home screen, the level is
# won with one flight, the victory panel's confirm pays 50 coins, and the second level waits
# behind the home screen. The first level's own automatic start lands during the start tap's fade
# and must not count a second play.
# Usage: first_level_loop.sh path/to/tarrowin-headless
set -euo pipefail
source "$(dirname "$0")/play_common.sh"

"$game" --seconds 13 --data-dir "$work/data" --script "$here/scripts/level1_from_home.script" \
  --host-log "$work/host.jsonl" --dump "$work/dump.json"

tracks=$(python3 "$here/host_tracks.py" "$work/host.jsonl")
expected='UI show mainPanel 
UI play_game mainPanel 
Game start  1
Game win  1
UI show winPanel 1
UI show collectPanel 
UI click_home collectPanel 
UI show mainPanel '
[ "$tracks" = "$expected" ] || fail "host records were:
$tracks"
[ "$(saved PlayerCoins)" = 50 ] || fail "PlayerCoins is '$(saved PlayerCoins)'"
[ "$(saved CurrentLevel)" = 1 ] || fail "CurrentLevel is '$(saved CurrentLevel)'"
[ "$(saved TotalPlayCount)" = 1 ] || fail "TotalPlayCount is '$(saved TotalPlayCount)'"

# Behind the home screen: the second level alone, its name shown and start ready to press.
python3 - "$here" "$work/dump.json" <<'PY' || fail "the scene at the end is not the second level behind the home screen"
import sys
sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, sys.argv[1])
from scene_dump import SceneDump
dump = SceneDump(sys.argv[2])
levels = dump.levels()
assert levels == ["Level2"], levels
assert dump.field("LevelNameText", "engine::Text", "text") == "LEVEL 2"
assert dump.field("StartGameButton", "engine::Button", "interactable") is True
PY
echo "first_level_loop: ok"
