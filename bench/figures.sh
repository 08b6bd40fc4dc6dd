#!/usr/bin/env bash
# Whole-process figures of the release build, measured as a user would, as a table beside
# their goals: start to first picture, idle CPU while a person is to move (also after a sound), peak memory on
# every screen and at several window sizes, memory under random resizes, the picture after a
# resize, the cost of one frame at 1080 x 1920 (also while a cup moves), one playTurn() call, headless computer matches and
# moves a second, and the program's size.
# Usage: bench/figures.sh   (make bench builds build/ first)
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
game="$build/whosecup" perf="$build/whosecup-perf" aibench="$build/whosecup-bench"
[ -x "$game" ] && [ -x "$perf" ] || { echo "build the release first (make bench)" >&2; exit 1; }

source "$here/scripts/xvfb.sh"
work=$(mktemp -d)
xvfb="" pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
# A black root window (-br): the first picture is the first pixels that are not black.
start_xvfb "$work" 1400x2000x24 -br || exit 1
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

rows=()
row() { rows+=("$1|$2|$3|$4"); }

# 1. Start to first picture: exec of a normal start to the first pixels on the screen.
first=$(python3 "$here/bench/first-frame.py" --game "$game" --runs 7 2>/dev/null | awk '{v[$1]=$2} END{print v["first_frame"] " ms (" v["first_frame_range"] ")"}')
row "start to first picture (median of 7)" "<= 50 ms" "$first" "bench/first-frame.py (exec to first pixels, Xvfb)"

# 1b. Beside the floor: xclock and the game in interleaved rounds (first pixels), and the
# pictures a second while the computers' cups move at two window sizes, the real audio driver.
while read -r name value unit; do
  case "$name" in
    first_pixels_xclock) clockms=$value ;;
    first_pixels_game) row "first pixels beside xclock (median of 9 rounds)" "<= 1.5 x xclock" \
      "$value ms (xclock ${clockms:-?} ms)" "bench/side-by-side.py" ;;
    frames_per_s_540x960) row "frames a second while cups move, 540x960" "60 /s" "$value $unit" "bench/side-by-side.py" ;;
    frames_per_s_1080x1920) row "frames a second while cups move, 1080x1920" "60 /s" "$value $unit" "bench/side-by-side.py" ;;
    frame_gap_540x960) row "  median gap between pictures, 540x960" "16.7 ms" "$value $unit" "bench/side-by-side.py" ;;
    frame_gap_1080x1920) row "  median gap between pictures, 1080x1920" "16.7 ms" "$value $unit" "bench/side-by-side.py" ;;
    resize_first_picture) resizems=$value ;;
    resize_first_picture_max) row "a resize's first picture on screen (median of 15)" "<= 16.7 ms" \
      "${resizems:-?} ms (slowest $value ms)" "bench/side-by-side.py (540x960 to 1080x1920, read off the screen)" ;;
  esac
done < <(python3 "$here/bench/side-by-side.py" --game "$game" --rounds 9 2>/dev/null)

# 2. Idle CPU over 10 s while a person is to move (two people, seat 3 unlocked after 0.8 s),
# 3. and the peak memory of that match.
"$game" --match 1 1 >/dev/null 2>&1 &
pid=$!
sleep 2
tck=$(getconf CLK_TCK)
read -r u0 s0 < <(awk '{print $14, $15}' "/proc/$pid/stat")
w0=$(awk '/voluntary_ctxt_switches/ && !/non/{print $2}' "/proc/$pid/status")
sleep 10
read -r u1 s1 < <(awk '{print $14, $15}' "/proc/$pid/stat")
w1=$(awk '/voluntary_ctxt_switches/ && !/non/{print $2}' "/proc/$pid/status")
idle=$(awk "BEGIN{printf \"%.2f%%\", 100 * (($u1 + $s1) - ($u0 + $s0)) / $tck / 10}")
row "idle CPU, 10 s waiting for a touch" "<= 0.1% of a core" "$idle ($((w1 - w0)) wake-ups in 10 s)" \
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
mb() { awk "BEGIN{printf \"%.1f MB\", $1/1024}"; }
row "peak memory, --match (3 cups 2 seats / 6 cups 4)" "<= 20 MB" "$(mb "$hwm") / $(mb "$hwm6")" \
  "VmHWM of build/whosecup --match 1 1 / --match 2 3"

# 3b. Through the menus at 540 x 960: every screen, a whole match with its sounds (the real
# audio driver), the rules pages and adverts.
declare -A peak
while read -r name value _; do peak[$name]=$value; done < <(python3 "$here/bench/window-memory.py" screens --game "$game" 2>/dev/null)
for k in splash menu_consent options players match_start match_won all_screens; do
  [ -n "${peak[peak_$k]:-}" ] && row "  peak after ${k//_/ } (menus)" "<= 20 MB" "$(mb "${peak[peak_$k]}")" \
    "bench/window-memory.py screens"
done

# 3b'. Where the resident memory of a match with sound is: the libraries (and of them Debian's
# SDL's sound stack and SDL_image's picture formats), the framebuffer, the heap.
declare -A part
while read -r name value _; do part[$name]=$value; done < <(python3 "$here/bench/window-memory.py" parts --game "$game" 2>/dev/null)
[ -n "${part[peak]:-}" ] && row "  resident in a match with sound: libraries / sound stack / picture formats / framebuffer / heap" "-" \
  "$(mb "${part[libraries]}") (${part[libraries_count]} files) / $(mb "${part[libraries_sound]}") / $(mb "${part[libraries_picture_formats]}") / $(mb "${part[framebuffer]}") / $(mb "${part[heap]}")" \
  "bench/window-memory.py parts (/proc/PID/smaps)"

# 3c. At other window sizes: the peak, and what it holds beyond the window's framebuffer.
while read -r name value _; do
  size=${name#peak_match_}; w=${size%x*}; h=${size#*x}
  row "  peak, fullest match at $size" "beyond fb: fixed" \
    "$(mb "$value") ($(mb $((value - w * h * 4 / 1024))) beyond fb)" "bench/window-memory.py sizes"
done < <(python3 "$here/bench/window-memory.py" sizes --game "$game" 540 960 1080 1920 2160 3840 2>/dev/null)

# 3d. 500 random resizes against one resize to the largest size.
declare -A rs
while read -r name value _; do rs[$name]=$value; done < <(python3 "$here/bench/window-memory.py" resizes --game "$game" 500 2>/dev/null)
if [ -n "${rs[peak_one_resize_to_largest]:-}" ] && [ -n "${rs[peak_after_500_random_resizes]:-}" ]; then
  one=${rs[peak_one_resize_to_largest]} many=${rs[peak_after_500_random_resizes]}
  row "peak after 500 random resizes" "<= 1 resize + 10%" \
    "$(mb "$many") against $(mb "$one") ($(awk "BEGIN{printf \"%+.0f%%\", 100 * ($many - $one) / $one}"))" \
    "bench/window-memory.py resizes 500"
fi

# 3e. The picture after a resize to 1080 x 1920 (a window of the fullest match).
while read -r name value unit; do
  case "$name" in
    resize_first_picture) row "picture after a resize to 1080x1920" "<= 16 ms" "$value $unit" "build/whosecup-perf resize" ;;
    resize_remake) row "  its rasters made anew, once it keeps its size" "-" "$value $unit" "build/whosecup-perf resize" ;;
    resize_unscaled_first_picture) row "  the same made in full before showing it" "-" "$value $unit" "build/whosecup-perf resize" ;;
  esac
done < <("$perf" resize 5 2>/dev/null)

# 4. One frame of the fullest match (24 cups) at 1080 x 1920, software renderer.
while read -r name value unit; do
  case "$name" in
    frame_match) row "frame at 1080x1920, 24 cups" "<= 4 ms" "$value $unit" "build/whosecup-perf draw 200" ;;
    frame_match_panel) row "  the same with the challenge panel" "<= 4 ms" "$value $unit" "build/whosecup-perf draw 200" ;;
    frame_match_moving) row "  the same while a cup hops" "<= 4 ms" "$value $unit" "build/whosecup-perf draw 200" ;;
  esac
done < <("$perf" draw 200 2>/dev/null)

# 5. A computer's move (Google Benchmark, when it is built), timed by hand: its decision alone
# (ai::chooseMove on its seat's view), and the whole move in the scene through the driver.
if [ -x "$aibench" ]; then
  while IFS=, read -r name _ real _ unit _; do
    name="${name//\"/}"
    case "$name" in
      BM_Decide_*) name=${name%/manual_time}
        row "a computer's decision ${name#BM_Decide_}" "< 10 us" "$(awk "BEGIN{printf \"%.2f us\", $real/1000}")" \
        "build/whosecup-bench --benchmark_filter=BM_Decide" ;;
      BM_AI_*) name=${name%/manual_time}
        row "a computer's move in the scene ${name#BM_AI_}" "< 10 us" "$(awk "BEGIN{printf \"%.2f us\", $real/1000}")" \
        "build/whosecup-bench --benchmark_filter=BM_AI" ;;
    esac
  done < <("$aibench" --benchmark_filter='BM_AI_|BM_Decide_' --benchmark_format=csv 2>/dev/null | grep '^"BM_')
else
  row "a computer's move" "< 10 us" "not built (needs Google Benchmark)" "build/whosecup-bench"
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

# 7. The program as built, stripped and compressed.
tmp=$(mktemp)
strip -o "$tmp" "$game" && size=$(gzip -9 -c "$tmp" | wc -c)
rm -f "$tmp"
row "program size, stripped, gzip -9" "-" "$(( (size + 512) / 1024 )) KB" "strip; gzip -9 build/whosecup"

printf '\n| %-48s | %-18s | %-30s | %s\n' "figure" "goal" "measured" "command"
printf '|%s|%s|%s|%s\n' "$(printf -- '-%.0s' $(seq 50))" "$(printf -- '-%.0s' $(seq 20))" "$(printf -- '-%.0s' $(seq 32))" "------"
for r in "${rows[@]}"; do
  IFS='|' read -r a b c d <<<"$r"
  printf '| %-48s | %-18s | %-30s | %s\n' "$a" "$b" "$c" "$d"
done
