#!/usr/bin/env bash
# A new player's first level, start to finish: start is pressed on the home screen, the level is
# won with one flight, the victory panel's confirm pays 50 coins, and the second level waits
# behind the home screen. The first level's own automatic start lands during the start tap's fade
# and must not count a second play.
# Usage: first_level_loop.sh path/to/tarrowin-headless
set -euo pipefail
game=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

saved() { sqlite3 "$work/data/prefs.db" "SELECT value FROM prefs WHERE key = '$1'"; }
fail() { echo "first_level_loop: $*" >&2; exit 1; }

cat > "$work/script.txt" <<'SCRIPT'
0.30 press StartGameButton
1.60 tap 540 1500      # the first level's lesson flies the hero up
3.80 tap 540 1500      # and back down where it stood
6.00 aim -294.4 57.6   # along the floor, through the baton enemy, to the left wall
10.00 press ConfirmButton
10.60 press CloseButton   # the first level's skin reward: not now
12.00 quit
SCRIPT
"$game" --seconds 13 --data-dir "$work/data" --script "$work/script.txt" \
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
