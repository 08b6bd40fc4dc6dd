#!/usr/bin/env bash
# Writes the service worker of a built page: it lists every file of the build in DIR and
# names its cache after their contents, so a changed build is a new cache.
# Usage: web-worker.sh DIR
set -euo pipefail
out=$1
template="$(dirname "$0")/../web/sw.js"
# The languages' packs are not fetched ahead: each is cached once a player who reads it has it.
all=$(cd "$out" && find . -type f ! -name sw.js ! -name '*.gz' | sort | sed 's|^\./||')
files=$(printf '%s\n' $all | grep -v '^lang-.*\.bin$')
version=$(cd "$out" && cat $all | sha256sum | cut -c1-12)
json=$(printf '"./",'; printf '%s\n' $files | sed 's|.*|"&"|' | paste -sd, -)
sed -e "s|/\*VERSION\*/|$version|" -e "s|/\*FILES\*/\[\]|[$json]|" "$template" >"$out/sw.js"
echo "$version"
