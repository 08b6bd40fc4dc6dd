#!/usr/bin/env bash
# `cmake --install` into a fresh prefix, stripped as a package would be, then the program
# started from there on its own: it finds its art beside itself and names no build path.
set -euo pipefail
build=$1 prefix=$2 source=$3 sanitized=${4:-}
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
game=$(find "$prefix" -type f -name whosecup -perm -u+x | head -1)
[ -n "$game" ] || { echo "FAIL: no program installed under $prefix"; exit 1; }
for f in "applications/*.desktop" "metainfo/*.metainfo.xml" "man/man6/whosecup.6.gz" \
         "icons/hicolor/scalable/apps/*.svg" "icons/hicolor/48x48/apps/*.png" "doc/*/LICENSE"; do
  compgen -G "$prefix/share/$f" >/dev/null || { echo "FAIL: nothing installed at share/$f"; exit 1; }
done
"$game" --version | grep -q '^whosecup ' || { echo "FAIL: $game --version"; exit 1; }
# Started the way a desktop starts it: the entry's Exec line names the program installed here.
exec_line=$(sed -n 's/^Exec=//p' "$prefix"/share/applications/*.desktop)
[ "$exec_line" = "$game" ] || { echo "FAIL: the desktop entry starts '$exec_line', not $game"; exit 1; }
env -u WHOSECUP_DATA_DIR SDL_VIDEODRIVER=dummy timeout 20 $exec_line --exit-after-first-draw ||
  { echo "FAIL: the installed program did not draw its first picture"; exit 1; }
if [ -z "$sanitized" ] && grep -q -F "$source" "$game"; then echo "FAIL: $game names the source folder $source"; exit 1; fi
