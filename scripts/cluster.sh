#!/usr/bin/env bash
# A cluster of match servers on this machine, as the user (no root): a Redis on a loopback
# port that keeps nothing on disk, and three whosecup-server processes that share their rooms
# through it, each on a loopback port of its own.
#   scripts/cluster.sh start SERVER_BINARY WEB_DIR   starts them, prints the address to open
#   scripts/cluster.sh stop                          stops exactly what start started
# What start started is in the run folder (CLUSTER_DIR, default build/cluster): one pid file
# per process and its log. CLUSTER_PORT (default 8770) is Redis's port; the servers take the
# three after it. CLUSTER_BIND (default 127.0.0.1) is the servers' listening address, and so
# the address a client is sent to when its room lives at another of the three.
set -Eeuo pipefail
cd "$(dirname "$0")/.."
run=${CLUSTER_DIR:-build/cluster}
base=${CLUSTER_PORT:-8770}
bind=${CLUSTER_BIND:-127.0.0.1}
names=(redis server-1 server-2 server-3)

say() { echo "cluster: $*" >&2; }

# The pid in a pid file, if that process still runs and is the program it was started as.
live_pid() {
  local file=$run/$1.pid program=$2 pid
  [ -f "$file" ] || return 1
  pid=$(cat "$file")
  [[ $pid =~ ^[0-9]+$ ]] || return 1
  [ -r "/proc/$pid/cmdline" ] || return 1
  tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q -- "$program" || return 1
  echo "$pid"
}

program_of() { [ "$1" = redis ] && echo redis-server || echo whosecup-server; }

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

wait_for_port() {
  local port=$1 pid=$2
  for _ in $(seq 100); do
    listening "$port" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

stop() {
  local stopped=0
  # The servers first, so that none of them sees Redis go.
  for ((k = ${#names[@]} - 1; k >= 0; k--)); do
    local name=${names[k]} pid
    if pid=$(live_pid "$name" "$(program_of "$name")"); then
      kill -TERM "$pid" 2>/dev/null || true
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null || true; fi
      say "stopped $name (pid $pid)"
      stopped=$((stopped + 1))
    fi
    rm -f "$run/$name.pid"
  done
  [ $stopped -gt 0 ] || say "nothing of ours was running (run folder $run)"
}

start() {
  local server=$1 web=$2
  [ -x "$server" ] || { say "no server program at $server"; exit 1; }
  local redis
  redis=$(command -v redis-server || true)
  [ -n "$redis" ] || [ ! -x /usr/bin/redis-server ] || redis=/usr/bin/redis-server
  [ -n "$redis" ] || { say "redis-server is not installed (scripts/install-deps.sh --with-cluster)"; exit 1; }
  mkdir -p "$run"
  for name in "${names[@]}"; do
    if pid=$(live_pid "$name" "$(program_of "$name")"); then
      say "already running: $name (pid $pid); make cluster-stop first"
      exit 1
    fi
  done
  for k in 0 1 2 3; do
    if listening $((base + k)); then
      say "port $((base + k)) is taken; choose others with CLUSTER_PORT=N (N and the three after it)"
      exit 1
    fi
  done
  # Any failure from here on stops what was started.
  trap 'stop; exit 1' ERR
  local dir
  dir=$(cd "$run" && pwd)
  "$redis" --port "$base" --bind 127.0.0.1 --save "" --appendonly no --dir "$dir" \
    --loglevel warning --daemonize no >>"$run/redis.log" 2>&1 </dev/null &
  echo $! >"$run/redis.pid"
  wait_for_port "$base" "$!" || { say "Redis did not start (see $run/redis.log)"; false; }
  for k in 1 2 3; do
    local port=$((base + k))
    # The server keeps its pid file itself too, so one started again as it was (the load
    # test's --kill-every) is still the one `stop` stops.
    "$server" --bind "$bind" --port "$port" --web "$web" --redis "127.0.0.1:$base" \
      --pid-file "$dir/server-$k.pid" >>"$run/server-$k.log" 2>&1 </dev/null &
    echo $! >"$run/server-$k.pid"
    wait_for_port "$port" "$!" || { say "server $k did not start (see $run/server-$k.log)"; false; }
  done
  trap - ERR
  echo "Redis on 127.0.0.1:$base, servers on $bind:$((base + 1)), $((base + 2)) and $((base + 3))" \
    "(logs and pid files in $run)"
  echo "open http://127.0.0.1:$((base + 1))/ (any of the three ports serves the same rooms);" \
    "metrics at http://127.0.0.1:$((base + 1))/metrics; stop with: make cluster-stop"
}

case "${1:-}" in
  start) start "${2:?server program}" "${3:?web folder}" ;;
  stop) stop ;;
  *) echo "usage: scripts/cluster.sh start SERVER_BINARY WEB_DIR | stop" >&2; exit 2 ;;
esac
