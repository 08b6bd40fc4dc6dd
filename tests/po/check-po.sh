#!/usr/bin/env bash
# The translations as translators' tools see them: every po/LANG.po named in po/LINGUAS passes
# msgfmt --check (syntax, header, and each %d or %s of a message kept in its translation),
# holds every msgid of po/whosecup.pot (msgcmp), and leaves none untranslated or fuzzy.
# Usage: check-po.sh PO_DIR
set -uo pipefail
po=$1
fail=0
for lang in $(cat "$po/LINGUAS"); do
  file=$po/$lang.po
  if ! out=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$file" 2>&1); then
    echo "FAIL: $file: $out"
    fail=1
    continue
  fi
  case $out in
    *untranslated*|*fuzzy*) echo "FAIL: $file: $out"; fail=1 ;;
    *) echo "ok   $file: $out" ;;
  esac
  if ! LC_ALL=C msgcmp --use-untranslated "$file" "$po/whosecup.pot" 2>&1; then
    echo "FAIL: $file does not hold every msgid of whosecup.pot (run scripts/update-po.sh)"
    fail=1
  fi
done
exit $fail
