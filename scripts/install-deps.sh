#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need, and only those
# that are missing. Safe to run again and again.
#   --with-fuzz  also clang and its fuzzing runtime
#   --with-web   also what the browser page and its test need: emscripten, chromium,
#                rsvg-convert for the icons, and playwright-core from npm (package-lock.json)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libfontconfig1-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-apps imagemagick python3
)
web=0
for opt in "$@"; do
  case "$opt" in
    --with-fuzz) packages+=(clang libclang-rt-14-dev) ;;
    --with-web) web=1; packages+=(emscripten node-acorn chromium librsvg2-bin) ;;
    *) echo "unknown option: $opt" >&2; exit 2 ;;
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

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser test's driver, exactly as locked; again only when the lock changed.
if [ $web -eq 1 ]; then
  if [ ! -f node_modules/playwright-core/package.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund --loglevel=error
  fi
fi
