#!/usr/bin/env bash
# From the home screen to the skins screen: a coin skin is bought with saved coins, equipped, and
# the level started from the home screen has the hero in it, drawn in the bought skin's colours.
# Usage: skin_buy.sh path/to/tarrowin-headless
set -euo pipefail
source "$(dirname "$0")/play_common.sh"

mkdir -p "$work/data"
sqlite3 "$work/data/prefs.db" \
  "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);
   INSERT INTO prefs VALUES('CurrentLevel', 'int', 1), ('UnlockedMaxLevel', 'int', 1), ('PlayerCoins', 'int', 1000),
                           ('tarrowin.skin.unlocked.2', 'int', 1);"
cat > "$work/script.txt" <<'SCRIPT'
1.50 press SkinButton
3.00 press SkinItem_2/ActionButton   # the third coin skin: 400 coins
3.50 press SkinItem_0/ActionButton   # the default skin, owned: put on
4.00 press SkinItem_2/ActionButton   # now owned: put back on
4.50 press BackButton
6.00 press StartGameButton
7.00 screenshot SHOT
7.20 quit
SCRIPT
sed -i "s|SHOT|$work/hero.png|" "$work/script.txt"
"$game" --seconds 8 --data-dir "$work/data" --script "$work/script.txt" --dump "$work/dump.json" 2> "$work/log.txt"
if grep -q "\[error\] \[Script\]" "$work/log.txt"; then fail "a scripted press missed: $(grep '\[Script\]' "$work/log.txt")"; fi

[ "$(saved PlayerCoins)" = 600 ] || fail "PlayerCoins is '$(saved PlayerCoins)'"
[ "$(saved tarrowin.skin.owned.2)" = 1 ] || fail "skin 2 is not owned"
[ "$(saved tarrowin.skin.selectedIndex)" = 2 ] || fail "the selected skin is '$(saved tarrowin.skin.selectedIndex)'"
# The screenshot needs OpenGL (EGL or a display); without one the colours cannot be seen.
if [ -f "$work/hero.png" ]; then
  python3 "$(dirname "$0")/hero_colours.py" "$work/hero.png" || fail "the hero is not drawn in skin 2's colours"
else
  echo "skin_buy: no screenshot could be rendered here (no OpenGL); the hero's colours are not checked" >&2
fi
echo "skin_buy: ok"
