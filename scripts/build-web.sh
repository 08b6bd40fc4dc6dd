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
mkdir -p "$out/icons"
cp web/manifest.webmanifest "$out/"
# Each language's texts, fetched apart for a player who reads it (po-catalog.py).
cp "$obj"/lang/lang-*.bin "$out/"
# The program through binaryen's size optimiser once more, with emscripten's own options:
# emscripten's round runs before it drops the exports the script does not call, and the code
# those leave behind shrinks further (about 240 bytes of the compressed program).
wasm-opt "$obj/out/whosecup.wasm" --mvp-features -Oz --low-memory-unused --zero-filled-memory -o "$out/whosecup.wasm"
# The script with every name inside it shortened; Module is the page's own, shared with index.html.
# Function expressions may become arrow functions and methods shorthand ones: none of them is
# called with new or reads this or arguments (terser keeps any that reads this or arguments).
terser=node_modules/.bin/terser
[ -x "$terser" ] || { echo "build-web.sh: no $terser (run: bash scripts/install-deps.sh --with-web)" >&2; exit 1; }
"$terser" "$obj/out/whosecup.js" --ecma 2015 --compress passes=2,unsafe_arrows=true,unsafe_methods=true \
  --mangle reserved=[Module] --toplevel -o "$out/whosecup.js"
rsvg-convert -w 192 -h 192 web/icons/icon.svg -o "$out/icons/icon-192.png"
rsvg-convert -w 512 -h 512 web/icons/icon.svg -o "$out/icons/icon-512.png"
rsvg-convert -w 512 -h 512 web/icons/maskable.svg -o "$out/icons/maskable-512.png"

# The page, with every SVG under assets/ inside it by name, and the icon.
node scripts/web-page.mjs "$out" web/icons/icon.svg assets/*.svg

version=$(bash scripts/web-worker.sh "$out")
# Every file but the pictures also gzipped as small as gzip goes (zopfli), beside it: a host
# that sends a file's .gz when the browser takes gzip (nginx's gzip_static, most static
# hosts) sends fewer bytes than compressing on the fly would.
command -v zopfli >/dev/null || { echo "build-web.sh: no zopfli (run: bash scripts/install-deps.sh --with-web)" >&2; exit 1; }
for f in "$out"/*.html "$out"/*.js "$out"/*.wasm "$out"/*.webmanifest "$out"/*.bin; do zopfli "$f"; done
echo "web build in $out ($version)"
