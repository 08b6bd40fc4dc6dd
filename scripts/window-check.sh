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
display=":$(( 90 + RANDOM % 100 ))"
Xvfb "$display" -screen 0 720x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game_pid=""
stop() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
  kill "$xvfb" 2>/dev/null || true
}
trap stop EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
DISPLAY="$display" "$game" "$@" &
game_pid=$!
sleep "$wait_s"
mkdir -p "$(dirname "$out")"
DISPLAY="$display" import -window root "$out"
echo "screenshot: $(realpath "$out")"
