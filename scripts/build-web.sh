#!/usr/bin/env bash
# Builds the browser page into build/web: the program compiled by emscripten, the page,
# the manifest and its icons, the art, and a service worker that caches all of it.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${WEB_OUT:-build/web}
obj=${WEB_OBJ:-build/emscripten}
jobs=${JOBS:-8}

# Debian's emscripten finds its JavaScript tools (acorn) among Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Smallest code, optimised across the whole program at link time.
emcmake cmake -S . -B "$obj" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-Oz -DNDEBUG -flto" \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-Oz -flto" \
  -DWC_DESKTOP=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$obj" -j "$jobs" --target whosecup-web

rm -rf "$out"
mkdir -p "$out/icons" "$out/assets"
cp "$obj/out/whosecup.js" "$obj/out/whosecup.wasm" web/manifest.webmanifest "$out/"
cp web/icons/icon.svg "$out/icons/"
rsvg-convert -w 192 -h 192 web/icons/icon.svg -o "$out/icons/icon-192.png"
rsvg-convert -w 512 -h 512 web/icons/icon.svg -o "$out/icons/icon-512.png"
rsvg-convert -w 512 -h 512 web/icons/maskable.svg -o "$out/icons/maskable-512.png"

# The art: every SVG under assets/, preloaded by name.
sprites=()
if compgen -G "assets/*.svg" >/dev/null; then
  cp assets/*.svg "$out/assets/"
  for f in assets/*.svg; do sprites+=("\"$(basename "$f" .svg)\""); done
fi
list=$(IFS=,; echo "${sprites[*]:-}")
sed "s|/\*SPRITES\*/\[\]|[$list]|" web/index.html >"$out/index.html"

version=$(bash scripts/web-worker.sh "$out")
echo "web build in $out ($version)"
