#!/usr/bin/env bash
# Two frames of the real game scene on a data folder of this run's own, writing the file one
# option names (--dump or --host-log); a run never starts from the saves of an earlier one.
# Usage: headless_fresh.sh path/to/tarrowin-headless OPTION FILE-NAME
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$game" --frames 2 --data-dir "$work/data" "$2" "$work/$3"
[ -s "$work/$3" ] || { echo "headless_fresh: $2 wrote nothing" >&2; exit 1; }
