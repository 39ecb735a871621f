#!/usr/bin/env bash
# A fresh install starts on the first level and saves that progress; saved progress past the
# unlocked maximum starts on the unlocked maximum.
# Usage: headless_start.sh path/to/tarrowin-headless
set -euo pipefail
source "$(dirname "$0")/play_common.sh"

"$game" --seconds 3 --data-dir "$work/fresh" --dump "$work/fresh.json"
grep -q '"Level1"' "$work/fresh.json" || fail "a fresh start did not load Level1"
[ "$(saved "$work/fresh" CurrentLevel)" = 0 ] || fail "a fresh start did not save CurrentLevel 0"

mkdir -p "$work/seeded"
sqlite3 "$work/seeded/prefs.db" \
  "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);
   INSERT INTO prefs VALUES('CurrentLevel', 'int', 7), ('UnlockedMaxLevel', 'int', 3);"
"$game" --seconds 3 --data-dir "$work/seeded" --dump "$work/seeded.json"
grep -q '"Level4"' "$work/seeded.json" || fail "CurrentLevel 7 with UnlockedMaxLevel 3 did not load Level4"
grep -q '"Level8"' "$work/seeded.json" && fail "CurrentLevel 7 loaded past the unlocked maximum"
[ "$(saved "$work/seeded" CurrentLevel)" = 3 ] || fail "the clamped progress was not saved"
echo "headless_start: ok"
