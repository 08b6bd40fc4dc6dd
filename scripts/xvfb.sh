# shellcheck shell=bash
# Sourced by the scripts that need a virtual X screen of their own. Xvfb picks a display no
# other server holds and writes its number once it takes connections (-displayfd), so a run
# never mistakes another program's screen, or another run's, for its own.
#   start_xvfb WORKDIR SIZE [XVFB OPTIONS...]   sets xvfb (its pid) and DISPLAY, or fails
start_xvfb() {
  local work=$1 size=$2
  shift 2
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp "$@" 3>"$work/xvfb-display" >/dev/null 2>&1 &
  xvfb=$!
  local number=""
  for _ in $(seq 200); do
    number=$(cat "$work/xvfb-display" 2>/dev/null)
    [ -n "$number" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
  done
  if ! [[ $number =~ ^[0-9]+$ ]]; then
    kill "$xvfb" 2>/dev/null
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$number"
}
