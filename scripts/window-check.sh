#!/usr/bin/env bash
# Starts the game in a virtual X screen, waits, and saves a screenshot of the whole screen.
# Usage: scripts/window-check.sh [seconds to wait, default 4.5] [output png] [extra game args...]
# The splash loads a two-player match after 3 s, so the default shows the board.
set -euo pipefail
cd "$(dirname "$0")/.."
wait_s="${1:-4.5}"
out="${2:-build/window-check.png}"
shift $(( $# > 2 ? 2 : $# )) || true
game=build/whosecup
[ -x "$game" ] || { echo "build the game first (make build)" >&2; exit 1; }
source scripts/xvfb.sh
work=$(mktemp -d)
xvfb="" game_pid=""
stop() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
  [ -n "$xvfb" ] && { kill "$xvfb" 2>/dev/null || true; }
  rm -rf "$work"
}
trap stop EXIT
start_xvfb "$work" 720x1080x24
# The game's files in the scratch folder, never the user's own.
XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data" "$game" "$@" &
game_pid=$!
sleep "$wait_s"
mkdir -p "$(dirname "$out")"
import -window root "$out"
echo "screenshot: $(realpath "$out")"
