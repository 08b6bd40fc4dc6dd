#!/usr/bin/env bash
# Soak: the game in a virtual X screen under random clicks and window resizes for a number
# of minutes, checking that it never crashes or hangs: the process stays alive, the window
# keeps answering, the program wakes up for the input it is sent (a stuck loop would not)
# without spinning a core, and the picture keeps changing now and then.
# Usage: scripts/soak.sh [minutes, default 1] [extra game args, e.g. --match 1 3]
# Exit status 0 when it survived; the summary line says what was done and seen.
set -uo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-1}"
shift $(( $# > 0 ? 1 : 0 )) || true
game=build/whosecup
[ -x "$game" ] || { echo "build the game first (make build)" >&2; exit 1; }
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "soak needs $tool" >&2; exit 1; }
done

source scripts/xvfb.sh
work="$(mktemp -d)"
xvfb="" game_pid=""
stop() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; fi
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap stop EXIT
start_xvfb "$work" 1400x1800x24 || exit 1
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data"

clicks=0 resizes=0 starts=0 quits=0 checks=0 unchanged=0 worst_unchanged=0 peak_kb=0 changes=0 busiest=0
fail=""

start_game() {
  "$game" "$@" >"$work/game.log" 2>&1 &
  game_pid=$!
  starts=$((starts + 1))
  win=""
  for _ in $(seq 100); do
    win="$(xdotool search --name "Whose Cup" 2>/dev/null | head -1)"
    [ -n "$win" ] && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$win" ] || { fail="no window after start $starts"; return 1; }
  width=540 height=960
}

shot() { import -window root -depth 8 rgb:- 2>/dev/null | md5sum | cut -c1-32; }

# How the game ended: 0 and a quit request is fine (the menu's exit), anything else is a crash.
check_alive() {
  if kill -0 "$game_pid" 2>/dev/null; then return 0; fi
  wait "$game_pid"
  local status=$?
  game_pid=""
  if [ "$status" -eq 0 ]; then
    quits=$((quits + 1))
    start_game "$@"
    return $?
  fi
  fail="the game died with status $status after $clicks clicks; last lines of its output:
$(tail -20 "$work/game.log")"
  return 1
}

# Voluntary context switches (wake-ups) and CPU ticks of the game so far.
wakes() { awk '/^voluntary_ctxt_switches/{print $2}' "/proc/$game_pid/status" 2>/dev/null || echo 0; }
ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat" 2>/dev/null || echo 0; }
tck=$(getconf CLK_TCK)

start_game "$@" || { echo "soak: FAILED: $fail"; exit 1; }
end=$(( $(date +%s) + $(awk "BEGIN{print int($minutes * 60)}") ))
last="$(shot)"
while [ "$(date +%s)" -lt "$end" ]; do
  # A burst of clicks anywhere in the window, then a look at it.
  w0=$(wakes) c0=$(ticks) t0=$(date +%s%N) pid0=$game_pid
  for _ in $(seq 8); do
    x=$(( RANDOM % width )) y=$(( RANDOM % height ))
    xdotool mousemove --window "$win" "$x" "$y" click 1 2>/dev/null
    clicks=$((clicks + 1))
    sleep "0.0$(( RANDOM % 9 ))"
  done
  if (( RANDOM % 4 == 0 )); then
    width=$(( 280 + RANDOM % 1000 )) height=$(( 360 + RANDOM % 1400 ))
    xdotool windowsize "$win" "$width" "$height" 2>/dev/null
    resizes=$((resizes + 1))
  fi
  sleep 0.3
  w1=$(wakes) c1=$(ticks) t1=$(date +%s%N)
  check_alive "$@" || break
  if ! xdotool getwindowname "$win" >/dev/null 2>&1; then fail="the window stopped answering"; break; fi
  if [ "$pid0" = "$game_pid" ]; then
    # It must have woken up for eight clicks, and not have spun a whole core meanwhile.
    if (( w1 <= w0 )); then fail="the game did not wake up for 8 clicks"; break; fi
    busy=$(( 100 * (c1 - c0) * 1000000000 / tck / (t1 - t0 + 1) ))
    (( busy > busiest )) && busiest=$busy
    if (( busy >= 95 )); then fail="the game spun a core ($busy %) through a burst of clicks"; break; fi
  fi
  now="$(shot)"
  checks=$((checks + 1))
  if [ "$now" = "$last" ]; then
    unchanged=$((unchanged + 1))
    (( unchanged > worst_unchanged )) && worst_unchanged=$unchanged
  else
    unchanged=0 changes=$((changes + 1))
  fi
  last="$now"
  kb=$(awk '/VmHWM/{print $2}' "/proc/$game_pid/status" 2>/dev/null || echo 0)
  (( ${kb:-0} > peak_kb )) && peak_kb=$kb
done

summary="$clicks clicks, $resizes resizes, $checks looks ($changes with a new picture, longest still run $worst_unchanged), $starts start(s), $quits quit(s) by the game's own exit, busiest burst $busiest % of a core, peak memory $((peak_kb / 1024)) MB"
# A picture that never changed at all means nothing was drawn after the first look.
if [ -z "$fail" ] && (( checks > 4 && changes == 0 )); then fail="the picture never changed"; fi
if [ -n "$fail" ]; then
  echo "soak: FAILED after $summary: $fail"
  exit 1
fi
echo "soak: survived $minutes min: $summary"
