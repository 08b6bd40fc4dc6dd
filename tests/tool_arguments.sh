#!/usr/bin/env bash
# The scenario runner and the figures program refuse what is not theirs to run with one
# clear line and a failing status: 2 for a bad command line, 1 for a run that failed, which
# includes a run in which no scenario was executed. Nothing blocks, nothing passes quietly.
# Usage: tool_arguments.sh PATH-TO-whosecup-scenario PATH-TO-whosecup-perf
set -u
# shellcheck disable=SC2034  # named by the table below, through ${!tool}
scenario=$1 perf=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkfifo "$tmp/fifo"
: >"$tmp/empty.scn"
printf '# nothing but a comment\n\n' >"$tmp/comment.scn"
printf 'set cups 1\nexpect options 1 0\n' >"$tmp/good.scn"
printf 'load "Game"\nexpect turn 3\0007\n' >"$tmp/nul.scn"
printf 'set cups 1\0002\n' >"$tmp/nul-number.scn"
printf 'start\nwait 0x1p3\n' >"$tmp/hexfloat.scn"
printf 'set cups 0x1\n' >"$tmp/hexint.scn"
{
  printf 'load "Game"\nplace board\n'
  for _ in 1 2 3 4 5 6 7; do echo "0 0 0 0 0 0 0 0"; done
  printf -- '-2147483648 0 0 0 0 0 0 0\nend\n'
} >"$tmp/overflow.scn"
failed=0 cases=0
# tool | arguments | status | stream | what that stream must say (a grep pattern)
while IFS='|' read -r tool args status stream says; do
  [ -z "$tool" ] && continue
  cases=$((cases + 1))
  args=${args//@/$tmp} says=${says//@/$tmp}
  # shellcheck disable=SC2086
  timeout 20 "${!tool}" $args >"$tmp/out" 2>"$tmp/err" </dev/null
  got=$?
  file="$tmp/$stream"
  if [ "$got" != "$status" ] || ! grep -q -a -- "$says" "$file"; then
    echo "FAIL: $tool $args: exit $got (want $status), stdout '$(head -c 300 "$tmp/out")', stderr '$(head -c 300 "$tmp/err")'"
    failed=1
  fi
done <<'CASES'
scenario||2|err|^whosecup-scenario: no scenario file given
scenario|--help|0|out|^usage: whosecup-scenario FILE
scenario|--version|0|out|^whosecup-scenario [0-9]
scenario|@|1|out|^FAIL @:0: expected a regular file, got a folder$
scenario|@/fifo|1|out|^FAIL @/fifo:0: expected a regular file, got a FIFO$
scenario|/dev/null|1|out|^FAIL /dev/null:0: expected a regular file, got a device$
scenario|@/missing.scn|1|out|^FAIL @/missing.scn:0: expected a readable file, got No such file or directory$
scenario|@/empty.scn|1|out|^FAIL @/empty.scn:0: expected a statement, got none$
scenario|@/comment.scn|1|out|^FAIL @/comment.scn:2: expected a statement, got none$
scenario|@/good.scn @/empty.scn|1|out|^1 passed, 1 failed$
scenario|@/nul.scn|1|out|^FAIL @/nul.scn:2: expected text, got a NUL byte$
scenario|@/nul-number.scn|1|out|^FAIL @/nul-number.scn:1: expected text, got a NUL byte$
scenario|@/hexfloat.scn|1|out|^FAIL @/hexfloat.scn:2: expected a number, got 0x1p3$
scenario|@/hexint.scn|1|out|^FAIL @/hexint.scn:1: expected a whole number, got 0x1$
scenario|@/overflow.scn|1|out|^FAIL @/overflow.scn:10: expected a board code (0 to 7, 9 or 11 to 14), got -2147483648$
scenario|@/good.scn|0|out|^1 passed, 0 failed$
perf||2|err|^whosecup-perf: no figure named
perf|--help|0|out|^usage: whosecup-perf
perf|frobnicate|2|err|^whosecup-perf: unknown figure 'frobnicate'
perf|draw 0|2|err|expected a whole number from 1 to 1000000, got '0'
perf|draw -5|2|err|expected a whole number from 1 to 1000000, got '-5'
perf|draw 2x|2|err|got '2x'
perf|draw 5 @ extra|2|err|unexpected argument 'extra'
perf|matches nan|2|err|expected a number of seconds from 0.01 to 86400, got 'nan'
perf|matches 0x1p3|2|err|got '0x1p3'
perf|matches 0|2|err|got '0'
perf|matches inf|2|err|got 'inf'
perf|endings 0|2|err|got '0'
perf|endings 3 every|2|err|expected 'each', got 'every'
perf|resize -1|2|err|got '-1'
perf|quiet-window now|2|err|unexpected argument 'now'
perf|--help --bogus|2|err|unexpected argument '--bogus'
perf|endings 1|0|out|^layout 1 cups 3 level 1: 1 won
CASES
[ $failed -eq 0 ] && echo "every case as it should be ($cases cases)"
exit $failed
