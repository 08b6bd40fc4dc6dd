#!/usr/bin/env bash
# The man page against the program's own --help: the same options, and every key, file and
# environment variable the help names described in its section; rendered without a warning.
# Usage: man-page.sh PROGRAM MAN-PAGE
set -uo pipefail
game=$1 page=$2
help=$("$game" --help) || { echo "FAIL: $game --help"; exit 1; }
fail=0
# The man page's words as they read: "\-" is a hyphen.
text=$(sed 's/\\-/-/g' "$page")
section() {  # the lines of one section of the page, up to the next
  awk -v name="$1" '/^\.SH /{on = ($2 == name)} on' <<<"$text"
}
help_part() {  # the lines of one part of --help ("keys:"), up to the next
  awk -v name="$1:" '/^[a-z]+:$/{on = ($1 == name); next} on' <<<"$help"
}
in_help=$(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
in_page=$(grep -oE -- '--[a-z][a-z-]*' <<<"$text" | sort -u)
if [ "$in_help" != "$in_page" ]; then
  echo "FAIL: the options differ; only in --help: $(comm -23 <(echo "$in_help") <(echo "$in_page") | tr '\n' ' ')" \
       "only in the man page: $(comm -13 <(echo "$in_help") <(echo "$in_page") | tr '\n' ' ')"
  fail=1
fi
# Each option has its own entry under OPTIONS.
for o in $in_help; do
  section OPTIONS | grep -qE -- "^\.BI? $o( |$)" || { echo "FAIL: $o has no entry under OPTIONS"; fail=1; }
done
expect_in() {  # man section, word, what the word is
  section "$1" | grep -qF -- "$2" || { echo "FAIL: --help names the $3 $2, the man page's $1 does not"; fail=1; }
}
# Every key the help names (each line's first word), read without a pipe so that a missing
# one fails the check.
while read -r key; do expect_in KEYS "$key" key; done < <(help_part keys | awk '{print $1}')
for f in $(help_part files | grep -oE '[A-Za-z_]+/whosecup/[a-z.]+'); do
  expect_in FILES "$f" file
done
for v in $(help_part environment | awk '{print $1}'); do expect_in ENVIRONMENT "$v" "environment variable"; done
for v in $(help_part files | grep -oE 'XDG_[A-Z_]+' | sort -u); do expect_in ENVIRONMENT "$v" "environment variable"; done
# Rendered as man shows it, where man is installed: no warning from the formatter.
if command -v man >/dev/null; then
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "FAIL: the man page renders with warnings: $warnings"; fail=1; }
fi
[ $fail -eq 0 ] && echo "the man page covers --help: $(wc -w <<<"$in_help") options"
exit $fail
