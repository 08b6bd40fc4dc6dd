#!/usr/bin/env bash
# Checks a built Debian package the way Debian would: lintian with no error and no warning
# (information tags shown too), and the program hardened (bound at start, read-only
# relocations, position-independent, stack protector and fortified functions, no compiler
# notes left). Usage: scripts/check-package.sh build/package/whosecup_*.deb
set -uo pipefail
deb=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
report=$(lintian --display-info --pedantic --tag-display-limit 0 "$deb" 2>&1 | grep -v '^running with root privileges')
[ -n "$report" ] && echo "$report"
if grep -q '^[EW]: ' <<<"$report"; then echo "FAIL: lintian reports errors or warnings"; fail=1; fi
dpkg-deb -x "$deb" "$tmp"
program=$(find "$tmp" -type f -name whosecup -perm -u+x | head -1)
dynamic=$(readelf -d "$program")
symbols=$(readelf --dyn-syms -W "$program")
need() {  # what, pattern, text
  grep -qE -- "$2" <<<"$3" || { echo "FAIL: ${program#"$tmp"} has no $1"; fail=1; }
}
need "BIND_NOW" 'FLAGS\).*BIND_NOW' "$dynamic"
need "PIE flag" 'FLAGS_1\).*PIE' "$dynamic"
need "read-only relocations" 'GNU_RELRO' "$(readelf -l "$program")"
need "stack protector" '__stack_chk_fail' "$symbols"
need "fortified function" '__[a-z]+_chk@' "$symbols"
if readelf -S -W "$program" | grep -q '\.comment'; then echo "FAIL: ${program#"$tmp"} keeps a .comment section"; fail=1; fi
[ $fail -eq 0 ] && echo "$(basename "$deb"): lintian clean; hardened (BIND_NOW, RELRO, PIE, stack protector, fortify)"
exit $fail
