#!/usr/bin/env bash
# The version and its date are written once, in CHANGELOG.md's newest heading, and the
# title once, in the build: the program, the man page, the AppStream metadata and the
# desktop entry all say the same, under one program name.
# Usage: release-facts.sh PROGRAM CHANGELOG.md MAN-PAGE METAINFO DESKTOP-ENTRY TITLE
set -uo pipefail
game=$1 changelog=$2 page=$3 metainfo=$4 entry=$5 title=$6
fail=0
check() {  # what, got, wanted
  [ "$2" = "$3" ] || { echo "FAIL: $1 is '$2', not '$3'"; fail=1; }
}
heading=$(grep -m1 '^## ' "$changelog")
version=$(sed -E 's/^## ([0-9.]+) — .*/\1/' <<<"$heading")
date=$(sed -E 's/^## [0-9.]+ — ([0-9-]+)$/\1/' <<<"$heading")
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ && $date =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] ||
  { echo "FAIL: CHANGELOG.md's newest heading '$heading' is not '## VERSION — YYYY-MM-DD'"; exit 1; }
check "whosecup --version" "$("$game" --version)" "whosecup $version"
check "the man page's heading" "$(head -1 "$page")" ".TH WHOSECUP 6 \"$date\" \"whosecup $version\" \"Games\""
check "the man page's name" "$(sed -n '/^\.SH NAME/{n;p}' "$page" | cut -d' ' -f1)" "whosecup"
check "the AppStream release" "$(grep -o '<release [^>]*>' "$metainfo")" "<release version=\"$version\" date=\"$date\">"
check "the AppStream name" "$(sed -n 's:.*<name>\(.*\)</name>.*:\1:p' "$metainfo" | head -1)" "$title"
check "the AppStream program" "$(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo")" "whosecup"
check "the desktop entry's name" "$(sed -n 's/^Name=//p' "$entry")" "$title"
check "the desktop entry's program" "$(sed -n 's/^Exec=//p' "$entry" | xargs basename)" "whosecup"
[ $fail -eq 0 ] && echo "whosecup $version of $date, titled '$title', everywhere"
exit $fail
