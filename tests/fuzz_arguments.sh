#!/usr/bin/env bash
# The fuzz tool refuses every malformed argument with its usage on stderr and exit 2, and
# still takes the well-formed ones. Usage: fuzz_arguments.sh PATH-TO-whosecup-fuzz
set -u
fuzz=$1
failed=0
bad=(
  "--seed"
  "--seed -1"
  "--seed x"
  "--seed 12abc"
  "--seed 99999999999999999999999"
  "--seeds -5"
  "--seeds 0"
  "--start -1"
  "-j 0"
  "-j -2"
  "--jobs many"
  "--max-actions -1"
  "--hang-seconds -1"
  "--hang-seconds 0"
  "--hang-seconds nan"
  "--seconds inf"
  "--seconds"
  "--replay"
  "--replay 0"
  "--replay abc"
  "--replay zz"
  "--replay 0g"
  "--write-corpus"
  "--frobnicate"
  "--help --frobnicate"
)
for args in "${bad[@]}"; do
  # shellcheck disable=SC2086
  out=$(timeout 20 "$fuzz" $args 2>/tmp/fuzz-args.$$)
  rc=$?
  err=$(cat /tmp/fuzz-args.$$)
  if [[ $rc -ne 2 || $err != *usage:* || -n $out ]]; then
    echo "FAIL: whosecup-fuzz $args: exit $rc, stdout '${out:0:80}', stderr '${err:0:200}'"
    failed=1
  fi
done
# Well-formed numbers and a replay still play.
for args in "--seed 3 --max-actions 20" "--seeds 2 --start 7 -j 1 --hang-seconds 30" "--replay 00"; do
  # shellcheck disable=SC2086
  if ! timeout 60 "$fuzz" $args >/dev/null 2>&1; then
    echo "FAIL: whosecup-fuzz $args did not play"
    failed=1
  fi
done
# Help and version on stdout; a corpus that cannot be written is a failed run, said once.
for args in "--help" "--version"; do
  out=$(timeout 20 "$fuzz" $args 2>/tmp/fuzz-args.$$)
  rc=$?
  if [[ $rc -ne 0 || ! $out =~ ^(usage:|whosecup-fuzz\ [0-9]) || -s /tmp/fuzz-args.$$ ]]; then
    echo "FAIL: whosecup-fuzz $args: exit $rc, stdout '${out:0:80}'"
    failed=1
  fi
done
missing=/tmp/fuzz-args.$$.missing/corpus
out=$(timeout 20 "$fuzz" --write-corpus "$missing" 2>/tmp/fuzz-args.$$)
rc=$?
err=$(cat /tmp/fuzz-args.$$)
if [[ $rc -ne 1 || $err != "whosecup-fuzz: cannot write $missing/seed-1: No such file or directory" || -n $out ]]; then
  echo "FAIL: whosecup-fuzz --write-corpus into a missing folder: exit $rc, stdout '${out:0:80}', stderr '${err:0:200}'"
  failed=1
fi
rm -f /tmp/fuzz-args.$$
[[ $failed -eq 0 ]] && echo "every malformed argument refused (${#bad[@]} cases)"
exit $failed
