#!/usr/bin/env bash
# Whole-process figures of the release build, measured with public tools, as a table:
# start to first presented frame, idle CPU while a person is to move (also after a sound),
# peak memory, the cost of one frame at 1080 x 1920 (also while a cup moves), one playTurn() call,
# headless computer matches and moves a second.
# Usage: bench/figures.sh   (make bench builds build/ first)
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
game="$build/whosecup" perf="$build/whosecup-perf" aibench="$build/whosecup-bench"
[ -x "$game" ] && [ -x "$perf" ] || { echo "build the release first (make bench)" >&2; exit 1; }

display=":$(( 200 + RANDOM % 300 ))"
Xvfb "$display" -screen 0 1400x1800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; kill "$xvfb" 2>/dev/null; }
trap cleanup EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
export DISPLAY="$display"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

rows=()
row() { rows+=("$1|$2|$3|$4"); }

# 1. Start to first presented frame: the program exits right after its first present.
times=()
for _ in 1 2 3 4 5 6 7; do
  t0=$(date +%s%N)
  "$game" --exit-after-first-draw >/dev/null 2>&1
  t1=$(date +%s%N)
  times+=($(( (t1 - t0) / 1000 )))
done
first=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 4p)
row "start to first frame (median of 7)" "<= 50 ms" "$(awk "BEGIN{printf \"%.1f ms\", $first/1000}")" \
  "t0=\$(date +%s%N); build/whosecup --exit-after-first-draw; date +%s%N  (Xvfb)"

# 2. Idle CPU over 10 s while a person is to move (two people, seat 3 unlocked after 0.8 s),
# 3. and the peak memory of that match.
"$game" --match 1 1 >/dev/null 2>&1 &
pid=$!
sleep 2
tck=$(getconf CLK_TCK)
read -r u0 s0 < <(awk '{print $14, $15}' "/proc/$pid/stat")
sleep 10
read -r u1 s1 < <(awk '{print $14, $15}' "/proc/$pid/stat")
idle=$(awk "BEGIN{printf \"%.2f%%\", 100 * (($u1 + $s1) - ($u0 + $s0)) / $tck / 10}")
wakeups=$(awk '/voluntary_ctxt_switches/ && !/non/{print $2}' "/proc/$pid/status")
row "idle CPU, 10 s waiting for a touch" "<= 0.1% of a core" "$idle ($wakeups wake-ups in 12 s)" \
  "utime+stime from /proc/PID/stat of build/whosecup --match 1 1, 10 s apart"
hwm=$(awk '/VmHWM/{print $2}' "/proc/$pid/status")
kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=""

# 2b. The same after a sound: the audio device (SDL's dummy driver, then whatever this
# machine has) closes a second after the sound ends, and the loop sleeps again.
for driver in dummy default; do
  if [ "$driver" = dummy ]; then export SDL_AUDIODRIVER=dummy; else unset SDL_AUDIODRIVER; fi
  "$perf" quiet-window >/dev/null 2>&1 &
  pid=$!
  sleep 0.3
  playing=$(awk '/Threads/{print $2}' "/proc/$pid/status")
  sleep 1.7
  quiet=$(awk '/Threads/{print $2}' "/proc/$pid/status")
  read -r u0 s0 < <(awk '{print $14, $15}' "/proc/$pid/stat")
  sleep 10
  read -r u1 s1 < <(awk '{print $14, $15}' "/proc/$pid/stat")
  idle=$(awk "BEGIN{printf \"%.2f%%\", 100 * (($u1 + $s1) - ($u0 + $s0)) / $tck / 10}")
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=""
  row "  the same after a sound ($driver audio)" "<= 0.1% of a core" "$idle (threads $playing playing, $quiet after 2 s)" \
    "build/whosecup-perf quiet-window, utime+stime 2 s to 12 s"
done
unset SDL_AUDIODRIVER
"$game" --match 2 3 >/dev/null 2>&1 &
pid=$!
sleep 4
hwm6=$(awk '/VmHWM/{print $2}' "/proc/$pid/status")
kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=""
row "peak memory (3 cups 2 seats / 6 cups 4)" "<= 20 MB" "$((hwm / 1024)) MB / $((hwm6 / 1024)) MB" \
  "VmHWM in /proc/PID/status of build/whosecup --match 1 1 / --match 2 3"

# 4. One frame of the fullest match (24 cups) at 1080 x 1920, software renderer.
while read -r name value unit; do
  case "$name" in
    frame_match) row "frame at 1080x1920, 24 cups" "<= 4 ms" "$value $unit" "build/whosecup-perf draw 200" ;;
    frame_match_panel) row "  the same with the challenge panel" "<= 4 ms" "$value $unit" "build/whosecup-perf draw 200" ;;
    frame_match_moving) row "  the same while a cup hops" "<= 4 ms" "$value $unit" "build/whosecup-perf draw 200" ;;
  esac
done < <("$perf" draw 200 2>/dev/null)

# 5. One playTurn() call (Google Benchmark, when it is built).
if [ -x "$aibench" ]; then
  while IFS=, read -r name _ _ cpu unit _; do
    name="${name//\"/}"
    case "$name" in
      BM_AI_*) row "playTurn() ${name#BM_AI_}" "< 10 us" "$(awk "BEGIN{printf \"%.2f us\", $cpu/1000}")" \
        "build/whosecup-bench --benchmark_filter=BM_AI" ;;
    esac
  done < <("$aibench" --benchmark_filter='BM_AI_' --benchmark_format=csv 2>/dev/null | grep '^"BM_AI_')
else
  row "playTurn()" "< 10 us" "not built (needs Google Benchmark)" "build/whosecup-bench"
fi

# 6. Headless computer matches on virtual time.
while read -r name value unit; do
  case "$name" in
    matches_per_s_paced) row "headless computer matches, 60 fps pacing" "-" "$value $unit" "build/whosecup-perf matches 5" ;;
    moves_per_s_paced) row "  simulated moves, 60 fps pacing" ">= 50,000 /s" "$value $unit" "build/whosecup-perf matches 5" ;;
    matches_per_s_events) row "headless computer matches, event-driven" "-" "$value $unit" "build/whosecup-perf matches 5" ;;
    moves_per_s_events) row "  simulated moves, event-driven" ">= 50,000 /s" "$value $unit" "build/whosecup-perf matches 5" ;;
  esac
done < <("$perf" matches 5 2>/dev/null)

printf '\n| %-38s | %-18s | %-28s | %s\n' "figure" "goal" "measured" "command"
printf '|%s|%s|%s|%s\n' "$(printf -- '-%.0s' $(seq 40))" "$(printf -- '-%.0s' $(seq 20))" "$(printf -- '-%.0s' $(seq 30))" "------"
for r in "${rows[@]}"; do
  IFS='|' read -r a b c d <<<"$r"
  printf '| %-38s | %-18s | %-28s | %s\n' "$a" "$b" "$c" "$d"
done
