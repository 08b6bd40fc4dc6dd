#!/usr/bin/env bash
# Brings the translations up to date with the game, as a translator's tools expect: writes
# po/whosecup.pot from every text the game shows (build/test/whosecup-texts forms, which plays
# every scenario and walks every screen) and the desktop entry's and AppStream metadata's texts
# (xgettext), then merges it into each po/LANG.po (msgmerge), where new texts wait with an
# empty translation and texts gone stay as obsolete entries (#~) until a translator drops them.
# Usage: scripts/update-po.sh [BUILD_DIR]   (a configured and built tree, default build/test)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
pot=po/whosecup.pot
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The game's texts: one quoted text a line, numbers as %d, messages' patterns with %s.
SDL_VIDEODRIVER=dummy WHOSECUP_DATA_DIR="$build/share/whosecup" "$build/whosecup-texts" forms scenarios/*.scn \
  2>/dev/null >"$tmp/forms"
{
  cat <<'HEAD'
# The texts of Whose Cup?, for translators. Made by scripts/update-po.sh: do not edit; edit
# the po/LANG.po files. A %d stands for a number, a %s for a part (a player's number, a cell
# such as c2, a list of cells); a translation may put them in another order with %1$s, %2$s...
msgid ""
msgstr ""
"Project-Id-Version: whosecup\n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"

HEAD
  while IFS= read -r line; do
    case $line in *%d*|*%s*) echo "#, c-format" ;; esac
    echo "msgid $line"
    echo 'msgstr ""'
    echo
  done <"$tmp/forms"
} >"$tmp/game.pot"

# The desktop entry's and the metadata's texts, from the files the build writes.
id=$(basename "$(ls "$build"/*.desktop.in-configured)" .desktop.in-configured)
cp "$build/$id.desktop.in-configured" "$tmp/$id.desktop"
cp "$build/$id.metainfo.xml.in-configured" "$tmp/$id.metainfo.xml"
xgettext --from-code=UTF-8 -L Desktop -k -kName -kGenericName -kComment -kKeywords -o "$tmp/desktop.pot" \
  "$tmp/$id.desktop"
GETTEXTDATADIRS=po xgettext --from-code=UTF-8 --its=po/its/metainfo.its -o "$tmp/metainfo.pot" "$tmp/$id.metainfo.xml"
msgcat --use-first --sort-output --no-location "$tmp/game.pot" "$tmp/desktop.pot" "$tmp/metainfo.pot" -o "$tmp/all.pot"
# msgcat gives the header of the first; it is ours. The texts only those files show are marked
# for po-catalog.py, which leaves them out of the program (msgfmt translates the files).
python3 - "$tmp/all.pot" "$tmp/forms" "$pot" <<'PY'
import sys
sys.path.insert(0, "scripts")
exec(open("scripts/po-catalog.py").read().split("def fnv1a")[0])
forms = {unquote(l.rstrip("\n"), "forms") for l in open(sys.argv[2], encoding="utf-8") if l.strip()}
out, entry = [], []
def flush():
    text = "\n".join(entry)
    ids = [l for l in entry if l.startswith("msgid ")]
    if ids:
        msgid = unquote(ids[0][6:], "pot")
        i = entry.index(ids[0]) + 1
        while i < len(entry) and entry[i].startswith('"'):
            msgid += unquote(entry[i], "pot")
            i += 1
        if msgid and msgid not in forms:
            text = NOT_SHOWN + " the desktop entry or the AppStream metadata.\n" + text
    out.append(text)
    entry.clear()
for line in open(sys.argv[1], encoding="utf-8").read().split("\n"):
    if not line.strip():
        flush()
    else:
        entry.append(line)
flush()
open(sys.argv[3], "w", encoding="utf-8").write("\n\n".join(t for t in out if t) + "\n")
PY
for lang in $(cat po/LINGUAS); do
  if [ -f "po/$lang.po" ]; then
    msgmerge --quiet --update --backup=none --no-fuzzy-matching --sort-output --no-location "po/$lang.po" "$pot"
  else
    msginit --no-translator --locale="$lang" -i "$pot" -o "po/$lang.po"
  fi
done
echo "po: $(grep -c '^msgid ' "$pot") msgids (the header among them) in $pot"
