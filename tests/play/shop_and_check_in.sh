#!/usr/bin/env bash
# From the home screen: buying 500 coins in the shop through the simulated host raises the
# stored balance; the daily check-in then claims day 1 (50 coins), refuses a second claim the same
# day and claims day 2 the next.
# Usage: shop_and_check_in.sh path/to/tarrowin-headless
set -euo pipefail
source "$(dirname "$0")/play_common.sh"

mkdir -p "$work/data"
sqlite3 "$work/data/prefs.db" \
  "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);
   INSERT INTO prefs VALUES('CurrentLevel', 'int', 1), ('UnlockedMaxLevel', 'int', 1);"
printf '1.0 press ShopButton\n1.2 press BuyButton\n2.0 press BackButton\n2.2 press CheckInButton\n2.4 press ClaimButton\n' \
  > "$work/script.txt"
"$game" --seconds 3 --date 2026-12-25 --data-dir "$work/data" --script "$work/script.txt" --host-log "$work/host.jsonl" 2>/dev/null

grep -q '"method":"pay".*coins\.500' "$work/host.jsonl" || fail "the host heard no payment for coins.500"
[ "$(saved "$work/data" PlayerCoins)" = 550 ] || fail "coins were $(saved "$work/data" PlayerCoins), not 500 bought + 50 claimed"
saved "$work/data" CheckInStatus | grep -q '"currentDay":1,"claimedDays":\[true,false' \
  || fail "check-in record was $(saved "$work/data" CheckInStatus)"

# The same day again: no claim button is shown, so nothing more is granted.
printf '1.0 press CheckInButton\n1.2 press ClaimButton\n' > "$work/script.txt"
"$game" --seconds 2 --date 2026-12-25 --data-dir "$work/data" --script "$work/script.txt" 2>/dev/null
[ "$(saved "$work/data" PlayerCoins)" = 550 ] || fail "a second claim on the same day was granted"

# The next day, day 2 (100 coins) is claimed.
"$game" --seconds 2 --date 2026-12-26 --data-dir "$work/data" --script "$work/script.txt" 2>/dev/null
[ "$(saved "$work/data" PlayerCoins)" = 650 ] || fail "coins were $(saved "$work/data" PlayerCoins) after the day-2 claim"
saved "$work/data" CheckInStatus | grep -q '"currentDay":2,.*"lastCheckInDate":"2026-12-26"' \
  || fail "check-in record was $(saved "$work/data" CheckInStatus)"
echo "shop_and_check_in: ok"
