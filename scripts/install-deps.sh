#!/usr/bin/env bash
# Installs the Debian packages a task needs, and only those that are missing. Safe to run
# again and again; NO_DEPS=1 skips it.
#   (no option)  the play set: what building and running the game and the match server needs
#                (Boost.Beast and Asio, header-only in libboost-dev, for the server and the
#                desktop's WebSocket; nlohmann/json for the online protocol; hiredis, the
#                server's Redis client for rooms shared by several processes; python3 and
#                gettext compile the translations in)
#   --with-test  also what the tests need (GoogleTest, the virtual X screen and its tools,
#                the desktop entry and metadata validators, Redis for the cluster tests)
#   --with-cluster also Redis, which `make cluster` starts as the user on a loopback port
#   --with-web   also what the browser page and its test need: emscripten (and binaryen), chromium,
#                rsvg-convert for the icons, zopfli for the files' gzip, and terser and playwright-core
#                from npm
#                (package-lock.json)
#   --with-bench also the benchmark library, and xclock to measure beside
#   --with-package also lintian, which checks the Debian package
#   --with-fresh-debian also debootstrap and iproute2 (scripts/fresh-debian-check.sh)
#   --with-fuzz  also clang and its fuzzing runtime
# Without root it uses sudo; without sudo it prints the line to run as root and stops. An
# apt or dpkg already running is waited for (WAIT_FOR_LOCK seconds, default 300).
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${NO_DEPS:-0}" = 1 ] && exit 0

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libfontconfig1-dev fonts-dejavu-core librsvg2-bin
  libboost-dev nlohmann-json3-dev libhiredis-dev
  python3 gettext
)
web=0
for opt in "$@"; do
  case "$opt" in
    --with-test) packages+=(libgtest-dev xvfb xdotool imagemagick python3 desktop-file-utils appstream redis-server) ;;
    --with-cluster) packages+=(redis-server) ;;
    --with-web) web=1; packages+=(emscripten binaryen node-acorn chromium zopfli) ;;
    --with-bench) packages+=(libbenchmark-dev xvfb xdotool x11-apps) ;;
    --with-package) packages+=(lintian) ;;
    --with-fresh-debian) packages+=(debootstrap iproute2) ;;
    --with-fuzz) packages+=(clang libclang-rt-14-dev) ;;
    *) echo "install-deps.sh: unknown option: $opt" >&2; exit 2 ;;
  esac
done
# npm comes with some Node.js builds; Debian's own Node.js has it as a package.
if [ $web -eq 1 ] && ! command -v npm >/dev/null; then packages+=(npm); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  line="apt-get install -y --no-install-recommends ${missing[*]}"
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    # sudo only where it can ask (a terminal) or needs not ask; otherwise the exact line.
    if command -v sudo >/dev/null && { [ -t 0 ] || sudo -n true 2>/dev/null; }; then
      as_root=(sudo)
    else
      echo "missing packages; as root, run: $line (or NO_DEPS=1 to skip this step)" >&2
      exit 1
    fi
  fi
  wait_s=${WAIT_FOR_LOCK:-300}
  export DEBIAN_FRONTEND=noninteractive
  apt=("${as_root[@]}" apt-get -qq -o DPkg::Lock::Timeout="$wait_s" -o Acquire::Retries=3)
  log=$(mktemp)
  trap 'rm -f "$log"' EXIT
  # apt waits for the lock quietly; its own report, when it gives up, runs over many lines.
  say_lock() {
    if grep -q "Could not get lock\|Unable to acquire the dpkg frontend lock\|Unable to lock" "$log"; then
      holder=$(grep -o 'held by process [0-9]* ([^)]*)' "$log" | head -1 | sed 's/held by //' || true)
      echo "another package manager${holder:+ ($holder)} held the package lock for ${wait_s} s;" \
           "run this again when it is done, or wait longer with WAIT_FOR_LOCK=SECONDS" >&2
    else
      echo "installing packages failed: $(grep -m1 '^E:' "$log" || tail -n1 "$log" || true)" >&2
    fi
    exit 1
  }
  # apt-get update takes the lists lock, which apt does not wait for: retried here.
  update_lists() {
    local waited=0
    until "${apt[@]}" update >"$log" 2>&1; do
      if ! grep -q "Could not get lock" "$log" || [ "$waited" -ge "$wait_s" ]; then say_lock; fi
      sleep 5
      waited=$((waited + 5))
    done
  }
  echo "installing: ${missing[*]} (waiting up to ${wait_s} s for another apt or dpkg to finish)"
  # The package lists are fetched only when the ones on this machine lack a package.
  if ! "${apt[@]}" install -y --no-install-recommends "${missing[@]}" >"$log" 2>&1; then
    grep -q "Unable to locate package\|has no installation candidate\|Failed to fetch\|404" "$log" || say_lock
    update_lists
    "${apt[@]}" install -y --no-install-recommends "${missing[@]}" >"$log" 2>&1 || say_lock
  fi
fi

# The browser test's driver and the page script's minifier, exactly as locked; again only
# when the lock changed.
if [ $web -eq 1 ]; then
  if [ ! -f node_modules/playwright-core/package.json ] || [ ! -f node_modules/terser/package.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund --no-update-notifier --loglevel=error >/dev/null
  fi
fi
