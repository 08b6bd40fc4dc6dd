#!/usr/bin/env bash
# The desktop entry and the AppStream metadata as the build wrote them carry, for every
# language of po/LINGUAS, the translated name and summary (msgfmt puts them in).
# Usage: check-translated-files.sh LINGUAS DESKTOP_ENTRY METAINFO
set -uo pipefail
linguas=$1 desktop=$2 metainfo=$3
fail=0
for lang in $(cat "$linguas"); do
  for key in Name GenericName Comment; do
    grep -q "^$key\[$lang\]=." "$desktop" || { echo "FAIL: $desktop has no $key[$lang]"; fail=1; }
  done
  for tag in name summary; do
    grep -q "<$tag xml:lang=\"$lang\">[^<]" "$metainfo" || { echo "FAIL: $metainfo has no <$tag xml:lang=\"$lang\">"; fail=1; }
  done
done
[ $fail = 0 ] && echo "ok   every language's name and summary in $(basename "$desktop") and $(basename "$metainfo")"
exit $fail
