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
cmake --build "$obj" -j "$jobs" --target whosecup-web whosecup-web-online

rm -rf "$out"
mkdir -p "$out/icons"
cp web/manifest.webmanifest "$out/"
# Each language's texts, fetched apart for a player who reads it (po-catalog.py).
cp "$obj"/lang/lang-*.bin "$out/"
# The program and its script carry a hash of their content in their names (whosecup.HASH.wasm),
# so a host and the service worker may keep them for good: a new build has new names, and
# only what changed is fetched again. index.html names both.
hashed() { echo "$1.$(sha256sum "$out/$1.$2" | cut -c1-10).$2"; }
# The page's two programs: whosecup (the game, what a visit loads) and whosecup-online (the
# game with online play, which the page starts when online play is opened).
# Each program through binaryen's size optimiser once more, with emscripten's own options:
# emscripten's round runs before it drops the exports the script does not call, and the code
# those leave behind shrinks further (about 240 bytes of the compressed program).
# Each script with every name inside it shortened; Module is the page's own, shared with index.html.
# Function expressions may become arrow functions and methods shorthand ones: none of them is
# called with new or reads this or arguments (terser keeps any that reads this or arguments).
# The program's name comes from the page (Module.w), so a change of the program alone leaves
# the script as it was.
terser=node_modules/.bin/terser
[ -x "$terser" ] || { echo "build-web.sh: no $terser (run: bash scripts/install-deps.sh --with-web)" >&2; exit 1; }
names=()
for p in whosecup whosecup-online; do
  wasm-opt "$obj/out/$p.wasm" --mvp-features -Oz --low-memory-unused --zero-filled-memory -o "$out/$p.wasm"
  wasm=$(hashed "$p" wasm)
  mv "$out/$p.wasm" "$out/$wasm"
  grep -q "fetch(\"$p.wasm\")" "$obj/out/$p.js" || { echo "build-web.sh: the script fetches no $p.wasm" >&2; exit 1; }
  sed "s/fetch(\"$p.wasm\")/fetch(Module.w)/" "$obj/out/$p.js" |
    "$terser" --ecma 2015 --compress passes=2,unsafe_arrows=true,unsafe_methods=true \
    --mangle reserved=[Module] --toplevel -o "$out/$p.js"
  js=$(hashed "$p" js)
  mv "$out/$p.js" "$out/$js"
  names+=("$js" "$wasm")
done
rsvg-convert -w 192 -h 192 web/icons/icon.svg -o "$out/icons/icon-192.png"
rsvg-convert -w 512 -h 512 web/icons/icon.svg -o "$out/icons/icon-512.png"
rsvg-convert -w 512 -h 512 web/icons/maskable.svg -o "$out/icons/maskable-512.png"

# The page, with every SVG under assets/ inside it by name, the icon, and the programs' names.
node scripts/web-page.mjs "$out" "${names[@]}" web/icons/icon.svg assets/*.svg

version=$(bash scripts/web-worker.sh "$out")
# Every file but the pictures also gzipped as small as gzip goes (zopfli), beside it: a host
# that sends a file's .gz when the browser takes gzip (nginx's gzip_static, most static
# hosts) sends fewer bytes than compressing on the fly would.
command -v zopfli >/dev/null || { echo "build-web.sh: no zopfli (run: bash scripts/install-deps.sh --with-web)" >&2; exit 1; }
for f in "$out"/*.html "$out"/*.js "$out"/*.wasm "$out"/*.webmanifest "$out"/*.bin; do zopfli "$f"; done
echo "web build in $out ($version)"
