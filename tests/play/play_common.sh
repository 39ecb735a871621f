# Sourced by the shell plays after `set -euo pipefail`: the game's path from the play's first
# argument, the play's folder and name, a scratch folder removed on exit, and two helpers.
game=$1
here=$(dirname "${BASH_SOURCE[1]}")
name=$(basename "${BASH_SOURCE[1]}" .sh)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# saved KEY reads the play's own store in $work/data; saved DIR KEY the store in DIR.
saved() {
  [ $# -eq 1 ] && set -- "$work/data" "$1"
  sqlite3 "$1/prefs.db" "SELECT value FROM prefs WHERE key = '$2'"
}
fail() { echo "$name: $*" >&2; exit 1; }
