#!/usr/bin/env bash
# Writes the service worker of a built page: the page and the files whose names carry a hash
# of their content (whosecup.HASH.js, whosecup.HASH.wasm), and a cache named after their
# contents, so a changed build is a new cache. The program for online play
# (whosecup-online.HASH.*) is kept once it has been fetched, not before: online play needs the
# network anyway. The icons and the manifest are left to whoever asks for them (an install),
# not kept for every visitor.
# Usage: web-worker.sh DIR
set -euo pipefail
out=$1
template="$(dirname "$0")/../web/sw.js"
files=$(cd "$out" && find . -maxdepth 1 -type f -regextype posix-extended -regex '.*\.[0-9a-f]{10}\.[a-z]+' | sort | sed 's|^\./||')
[ -n "$files" ] || { echo "web-worker.sh: no hashed files in $out" >&2; exit 1; }
# The languages' packs (lang-*.bin) are not fetched ahead: each is cached once a player who
# reads it has it; they count in the version.
version=$(cd "$out" && cat index.html $files $(ls lang-*.bin 2>/dev/null) | sha256sum | cut -c1-12)
quoted() { grep "$@" | sed 's|.*|"&"|' | paste -sd, -; }
now=$(printf '%s\n' $files | quoted -v '^whosecup-online\.')
later=$(printf '%s\n' $files | quoted '^whosecup-online\.' || true)
sed -e "s|/\*VERSION\*/|$version|" -e "s|/\*FILES\*/\[\]|[$now]|" -e "s|/\*LATER\*/\[\]|[$later]|" "$template" >"$out/sw.js"
echo "$version"
