#!/usr/bin/env bash
# What the game needs from its system, missing one at a time: each gives one line on stderr
# and status 1 at once, instead of an empty board or an invisible window.
set -uo pipefail
game=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/empty" "$tmp/some-art" "$tmp/runtime"
touch "$tmp/some-art/cup.svg"
fail=0
expect() {  # name, what stderr must say, command...
  local name=$1 says=$2
  shift 2
  timeout 10 "$@" >"$tmp/out" 2>"$tmp/err"
  local got=$?
  if [ "$got" != 1 ] || [ "$(wc -l <"$tmp/err")" != 1 ] || ! grep -q -- "$says" "$tmp/err"; then
    echo "FAIL: $name: status $got (want 1), stderr: $(head -c 300 "$tmp/err")"
    fail=1
  fi
}
expect "art folder missing" "WHOSECUP_DATA_DIR=$tmp/none does not hold the game's art" \
  env SDL_VIDEODRIVER=dummy WHOSECUP_DATA_DIR="$tmp/none" "$game"
expect "art folder incomplete" "does not hold the game.s art ([a-z_0-9]*\.svg is missing)" \
  env SDL_VIDEODRIVER=dummy WHOSECUP_DATA_DIR="$tmp/some-art" "$game"
expect "no display" "^whosecup: no display to open a window on" \
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$tmp/runtime" "$game"
# A display named but SDL left with nothing but its off-screen driver. The session bus
# library SDL starts keeps a buffer to the end, which is no fault of the game's.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 expect "only the off-screen driver" "^whosecup: no display to open a window on" \
  env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4242 XDG_RUNTIME_DIR="$tmp/runtime" "$game"
# No fonts: the system's font folders hidden in a private mount namespace (root only; left
# out where the machine does not allow one).
if [ "$(id -u)" = 0 ] && unshare --mount true 2>/dev/null; then
  expect "no fonts" "^whosecup: no font to draw text with" \
    unshare --mount bash -c 'for d in /usr/share/fonts /usr/local/share/fonts /var/cache/fontconfig; do
                               [ -d "$d" ] && mount --bind "$0/empty" "$d"; done
                             HOME="$0/empty" SDL_VIDEODRIVER=dummy exec "$1"' "$tmp" "$game"
else
  echo "no-fonts check left out: it needs root and a private mount namespace"
fi
exit $fail
