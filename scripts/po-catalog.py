#!/usr/bin/env python3
"""Compiles the translations into the program: po/LINGUAS names the languages (de fr es, in
that order), po/LANG.po holds each one's texts. Writes a C++ source with every msgid's 32-bit
FNV-1a hash (ascending), and per language its texts in the same order, each ended
by a NUL: an empty text for one left untranslated or marked fuzzy.

It refuses, naming the entry, anything the lookup could get wrong: two msgids with one hash, a
PO file that is not a catalog of the same msgids as the others, and a translation that reads as
another msgid (a text shown in one language would be looked up again as that one).
The browser's build keeps each language's texts apart, in a pack of its own that the page
fetches only for a player who reads that language (--packs DIR: DIR/lang-de.bin ...; the
program then holds none): "WCL1", the catalog's id (the FNV-1a hash of its msgids' hashes,
4 bytes little-endian), then the texts as above.
Usage: po-catalog.py PO_DIR OUT.cpp [--packs DIR]
"""
import re
import sys

LANGUAGES = ["de", "fr", "es"]  # the order of Catalog.h's kTexts


def unquote(s, where):
    if not (len(s) >= 2 and s[0] == '"' and s[-1] == '"'):
        raise SystemExit(f"{where}: not a quoted string: {s}")
    out, i, body = [], 0, s[1:-1]
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    while i < len(body):
        c = body[i]
        if c == "\\":
            if i + 1 >= len(body) or body[i + 1] not in escapes:
                raise SystemExit(f"{where}: an escape the catalog does not take: {s}")
            out.append(escapes[body[i + 1]])
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


# The extracted comment of the entries that belong to the desktop entry or the AppStream
# metadata (msgfmt translates those files): the program leaves them out.
NOT_SHOWN = "#. Not in the game:"


def read_po(path):
    """Entries as (msgid, msgstr, fuzzy), the header and the entries NOT_SHOWN left out."""
    entries, cur, key, fuzzy, outside = [], None, None, False, False

    def finish():
        nonlocal cur, fuzzy, outside
        if cur is not None and "msgid" in cur:
            if cur["msgid"] != "" and not outside:
                entries.append((cur["msgid"], cur.get("msgstr", ""), fuzzy))
        cur, fuzzy, outside = None, False, False

    for n, raw in enumerate(open(path, encoding="utf-8").read().split("\n"), 1):
        line = raw.strip()
        where = f"{path}:{n}"
        if not line:
            finish()
            key = None
            continue
        if line.startswith("#~"):
            continue  # an obsolete entry
        if line.startswith("#,"):
            if cur is not None and "msgid" in cur:
                finish()
            fuzzy = fuzzy or "fuzzy" in [f.strip() for f in line[2:].split(",")]
            continue
        if line.startswith(NOT_SHOWN):
            if cur is not None and "msgid" in cur:
                finish()
            outside = True
            continue
        if line.startswith("#"):
            continue
        m = re.match(r"^(msgctxt|msgid_plural|msgid|msgstr(\[\d+\])?)\s+(.*)$", line)
        if m:
            word = m.group(1)
            if word in ("msgctxt", "msgid_plural") or word.startswith("msgstr["):
                raise SystemExit(f"{where}: {word} is not used by the game's catalog")
            if word == "msgid" and cur is not None and "msgstr" in cur:
                finish()
            if cur is None:
                cur = {}
            key = word
            cur[key] = unquote(m.group(3), where)
        elif line.startswith('"') and key:
            cur[key] += unquote(line, where)
        else:
            raise SystemExit(f"{where}: not a line of a PO file: {raw}")
    finish()
    return entries


def fnv1a(s):
    h = 2166136261
    for b in s.encode("utf-8"):
        h = ((h ^ b) * 16777619) & 0xFFFFFFFF
    return h


def numbers_out(s):
    return re.sub(r"[0-9]+", "%d", s.replace("%", "%%"))


def c_literal(s):
    out = []
    for b in s.encode("utf-8"):
        c = chr(b)
        if b >= 0x80 or b < 0x20 or c in '"\\?':
            out.append("\\%03o" % b)
        else:
            out.append(c)
    return '"' + "".join(out) + '\\0"'


def write_if_changed(path, data):
    try:
        if open(path, "rb").read() == data:
            return
    except OSError:
        pass
    with open(path, "wb") as f:
        f.write(data)


def main():
    po_dir, out_path = sys.argv[1], sys.argv[2]
    packs = sys.argv[4] if len(sys.argv) > 4 and sys.argv[3] == "--packs" else None
    linguas = open(f"{po_dir}/LINGUAS", encoding="utf-8").read().split()
    if linguas != LANGUAGES:
        raise SystemExit(f"{po_dir}/LINGUAS: expected {' '.join(LANGUAGES)}, got {' '.join(linguas)}")
    catalogs = {}
    for lang in LANGUAGES:
        entries = read_po(f"{po_dir}/{lang}.po")
        seen = {}
        for msgid, msgstr, fuzzy in entries:
            if msgid in seen:
                raise SystemExit(f"{lang}.po: {msgid!r} twice")
            seen[msgid] = "" if fuzzy else msgstr
        catalogs[lang] = seen
    ids = sorted(catalogs[LANGUAGES[0]])
    for lang in LANGUAGES[1:]:
        if sorted(catalogs[lang]) != ids:
            extra = set(catalogs[lang]) ^ set(ids)
            raise SystemExit(f"{lang}.po does not hold the msgids {LANGUAGES[0]}.po holds: {sorted(extra)[:5]}")
    hashes = {}
    for msgid in ids:
        h = fnv1a(msgid)
        if h in hashes:
            raise SystemExit(f"{msgid!r} and {hashes[h]!r} share a hash: the catalog cannot tell them apart")
        if len(msgid.encode("utf-8")) > 0xFFFF:
            raise SystemExit(f"{msgid[:40]!r}...: too long")
        hashes[h] = msgid
    known = set(ids)
    for lang in LANGUAGES:
        for msgid, msgstr in catalogs[lang].items():
            for form in {msgstr, numbers_out(msgstr)}:
                if msgstr and form in known and form != msgid and catalogs[lang][form] != msgstr:
                    raise SystemExit(f"{lang}.po: the translation of {msgid!r} reads as the msgid {form!r}")
    order = sorted(hashes)
    catalog_id = 2166136261
    for h in order:
        for b in h.to_bytes(4, "little"):
            catalog_id = ((catalog_id ^ b) * 16777619) & 0xFFFFFFFF
    lines = ["// Generated by scripts/po-catalog.py from po/*.po: do not edit.", '#include "lang/Catalog.h"', "",
             "namespace wc::lang::catalog {", "", f"const unsigned kCount = {len(order)};",
             f"const std::uint32_t kCatalogId = {catalog_id}u;",
             f"const bool kTextsApart = {'true' if packs else 'false'};"]
    lines.append("const std::uint32_t kHash[] = {" + ", ".join(f"{h}u" for h in order) + ("" if order else "0") + "};")
    names = {"de": "kGerman", "fr": "kFrench", "es": "kSpanish"}
    for lang in LANGUAGES:
        texts = b"".join(catalogs[lang][hashes[h]].encode("utf-8") + b"\0" for h in order)
        if packs:
            write_if_changed(f"{packs}/lang-{lang}.bin", b"WCL1" + catalog_id.to_bytes(4, "little") + texts)
            lines.append(f'static const char {names[lang]}[] = "";  // in lang-{lang}.bin')
            continue
        lines.append(f"static const char {names[lang]}[] =")
        for h in order:
            lines.append("    " + c_literal(catalogs[lang][hashes[h]]))
        if not order:
            lines.append('    ""')
        lines[-1] += ";"
    lines.append("const char* const kTexts[3] = {" + ", ".join(names[l] for l in LANGUAGES) + "};")
    lines += ["", "}  // namespace wc::lang::catalog", ""]
    write_if_changed(out_path, "\n".join(lines).encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
