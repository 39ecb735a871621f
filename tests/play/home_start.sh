#!/usr/bin/env bash
# The second level waits behind the home screen; pressing start hands over play and shows the
# HUD, and the host hears the "UI" and "Game" records in that order.
# Usage: home_start.sh path/to/tarrowin-headless
set -euo pipefail
source "$(dirname "$0")/play_common.sh"

mkdir -p "$work/data"
sqlite3 "$work/data/prefs.db" \
  "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);
   INSERT INTO prefs VALUES('CurrentLevel', 'int', 1), ('UnlockedMaxLevel', 'int', 1);"
printf '1.5 press StartGameButton\n2.5 press StartGameButton\n' > "$work/script.txt"
"$game" --seconds 3.5 --data-dir "$work/data" --script "$work/script.txt" --host-log "$work/host.jsonl"

# The "track" calls of the screens, as "event action scene level".
tracks=$(python3 "$(dirname "$0")/host_tracks.py" "$work/host.jsonl")
expected='UI show mainPanel 
UI play_game mainPanel 
Game start  2
UI show gamePanel '
[ "$tracks" = "$expected" ] || fail "host records were:
$tracks"
[ "$(saved "$work/data" TotalPlayCount)" = 1 ] || fail "the second press counted another play"
echo "home_start: ok"
