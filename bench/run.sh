#!/usr/bin/env bash
# Runs the benchmarks of the release build (make bench builds it first).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
if [ ! -x "$build/whosecup-bench" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target whosecup-bench -j "${JOBS:-4}"
fi
exec "$build/whosecup-bench" "$@"
