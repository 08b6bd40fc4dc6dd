#!/usr/bin/env bash
# What the game needs from its system, missing or damaged one at a time: each gives one line
# on stderr naming what failed and status 1 at once, instead of an empty board, a menu
# without words or an invisible window.
set -uo pipefail
game=$1
art=$2  # a folder of good art, to spoil one file at a time
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/empty" "$tmp/some-art" "$tmp/runtime"
touch "$tmp/some-art/cup.svg"
# Copies of the good art, each with one file spoilt: garbage, then empty.
cp -r "$art" "$tmp/garbage-art" && echo 'not a picture at all' >"$tmp/garbage-art/board.svg"
cp -r "$art" "$tmp/empty-art" && : >"$tmp/empty-art/cup.svg"
head -c 4096 /dev/urandom >"$tmp/garbage.ttf"
# Each run keeps its files in the scratch folder, never in the real home folder.
export XDG_CONFIG_HOME="$tmp/config" XDG_STATE_HOME="$tmp/state" XDG_DATA_HOME="$tmp/data"
fail=0
expect() {  # name, what stderr must say, command...
  local name=$1 says=$2
  shift 2
  timeout 10 "$@" >"$tmp/out" 2>"$tmp/err"
  local got=$?
  if [ "$got" != 1 ] || [ "$(wc -l <"$tmp/err")" != 1 ] || ! grep -q -- "$says" "$tmp/err"; then
    echo "FAIL: $name: status $got (want 1), stderr: $(head -c 600 "$tmp/err")"
    fail=1
  fi
}
expect "art folder missing" "WHOSECUP_DATA_DIR=$tmp/none does not hold the game's art" \
  env SDL_VIDEODRIVER=dummy WHOSECUP_DATA_DIR="$tmp/none" "$game"
expect "art folder incomplete" "does not hold the game.s art ([a-z_0-9]*\.svg is missing)" \
  env SDL_VIDEODRIVER=dummy WHOSECUP_DATA_DIR="$tmp/some-art" "$game"
expect "an art file damaged" "^whosecup: cannot load the art file $tmp/garbage-art/board.svg (" \
  env SDL_VIDEODRIVER=dummy WHOSECUP_DATA_DIR="$tmp/garbage-art" "$game"
expect "an art file empty" "^whosecup: cannot load the art file $tmp/empty-art/cup.svg (" \
  env SDL_VIDEODRIVER=dummy WHOSECUP_DATA_DIR="$tmp/empty-art" "$game"
expect "no display" "^whosecup: no display to open a window on" \
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$tmp/runtime" "$game"
# A display named that does not answer: the one named is the one blamed, and the libraries'
# own lines (Wayland's about XDG_RUNTIME_DIR) stay off stderr. The session bus library SDL
# starts keeps a buffer to the end, which is no fault of the game's.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 expect "a display that does not answer" \
  "^whosecup: cannot reach the display DISPLAY=:4242 " \
  env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR DISPLAY=:4242 "$game"
# Without a folder for its files the game plays on, each store for this run only, and says
# so once each, also when the command line looked for the saved match first.
HOME='' timeout 10 env -u XDG_CONFIG_HOME -u XDG_STATE_HOME SDL_VIDEODRIVER=dummy WHOSECUP_DATA_DIR="$art" \
  "$game" --continue --exit-after-first-draw >"$tmp/out" 2>"$tmp/err"
got=$?
if [ "$got" != 0 ] || [ "$(cat "$tmp/err")" != "whosecup: the saved match is kept for this run only: HOME is empty, and XDG_STATE_HOME is not set
whosecup: the preferences are kept for this run only: HOME is empty, and XDG_CONFIG_HOME is not set" ]; then
  echo "FAIL: --continue without a folder: status $got (want 0), stderr: $(head -c 600 "$tmp/err")"
  fail=1
fi
# No fonts, then a damaged one: the system's font folders hidden, or the font replaced, in a
# private mount namespace (root only; left out where the machine does not allow one).
if [ "$(id -u)" = 0 ] && unshare --mount true 2>/dev/null; then
  expect "no fonts" "^whosecup: no font to draw text with" \
    unshare --mount bash -c 'for d in /usr/share/fonts /usr/local/share/fonts /var/cache/fontconfig; do
                               [ -d "$d" ] && mount --bind "$0/empty" "$d"; done
                             HOME="$0/empty" SDL_VIDEODRIVER=dummy exec "$1"' "$tmp" "$game"
  font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  expect "a damaged font" "^whosecup: cannot load the font $font (" \
    unshare --mount bash -c 'mount --bind "$0/garbage.ttf" "$2" && SDL_VIDEODRIVER=dummy exec "$1"' "$tmp" "$game" "$font"
else
  echo "font checks left out: they need root and a private mount namespace"
fi
exit $fail
