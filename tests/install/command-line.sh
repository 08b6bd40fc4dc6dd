#!/usr/bin/env bash
# The command line by convention: help and version on stdout with status 0, a bad command
# line the usage on stderr with status 2, and none of these needs a display or the art.
set -uo pipefail
game=$1
out=$(mktemp) err=$(mktemp) home=$(mktemp -d)
trap 'rm -rf "$out" "$err" "$home"' EXIT
# Whatever a case reads or writes stays in a scratch folder.
export XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state" XDG_DATA_HOME="$home/data"
fail=0
# args | status | stream that must say it | what it must say
while IFS='|' read -r args status stream says; do
  env -u DISPLAY -u WAYLAND_DISPLAY WHOSECUP_DATA_DIR=/nonexistent timeout 10 "$game" $args >"$out" 2>"$err"
  got=$?
  other=$([ "$stream" = out ] && echo "$err" || echo "$out")
  if [ "$got" != "$status" ] || ! grep -q -- "$says" "$([ "$stream" = out ] && echo "$out" || echo "$err")" || [ -s "$other" ]; then
    echo "FAIL: whosecup $args: status $got (want $status), stdout: $(head -c 200 "$out"), stderr: $(head -c 200 "$err")"
    fail=1
  fi
done <<'CASES'
--version|0|out|^whosecup [0-9][0-9.]*$
--help|0|out|^usage: whosecup
--accelerated --help|0|out|--match CUPS LAYOUT
--match 1x 1|2|err|bad argument '1x'
--match 1 4|2|err|bad argument '4'
--match 0 1|2|err|^usage: whosecup
--match 2|2|err|bad argument '--match'
--match 1 2 extra|2|err|bad argument 'extra'
--frobnicate|2|err|^usage: whosecup
--computers 2|2|err|bad argument '--computers'
--help --bogus|2|err|bad argument '--bogus'
--version --match 1|2|err|bad argument '--match'
--saved-match --bogus|2|err|bad argument '--bogus'
--saved-match|0|out|^none$
--match 1 1 --computers 5|2|err|bad argument '5'
--match 1 1 --computers|2|err|bad argument '--computers'
CASES
exit $fail
