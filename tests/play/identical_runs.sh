#!/usr/bin/env bash
# Two headless runs of one script on fresh data end in the same scene, to the last float of
# every ragdoll: a failure seen in a scripted play can be played again.
# Usage: identical_runs.sh path/to/tarrowin-headless scripts-folder
set -euo pipefail
source "$(dirname "$0")/play_common.sh"
scripts=$2

# A level won with enemies struck down (ragdolls) and one lost (the hero's own ragdoll).
for script in level2_win level1_lose; do
  for run in 1 2; do
    "$game" --seconds 14 --data-dir "$work/$script-$run" --script "$scripts/$script.script" \
      --dump "$work/$script-$run.json" 2>"$work/$script-$run.log" || fail "$script run $run failed: $(tail -5 "$work/$script-$run.log")"
  done
  cmp -s "$work/$script-1.json" "$work/$script-2.json" ||
    fail "$script: the two runs differ: $(diff "$work/$script-1.json" "$work/$script-2.json" | grep -c '^<') lines, first $(diff "$work/$script-1.json" "$work/$script-2.json" | head -4)"
done
echo "identical_runs: both scripts replayed identically"
