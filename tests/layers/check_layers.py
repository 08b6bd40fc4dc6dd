#!/usr/bin/env python3
"""Checks every #include "..." in src/ against the layers table of docs/architecture.md.

The table has the columns `layer`, `files` and `may include`: each file belongs to the first
layer whose patterns (in backticks, relative to src/, `*` for any name part, a trailing `/`
for a whole folder) match it; it may include files of its own layer, of the layers named in
its `may include` cell, and files matching the patterns listed there. Anything else fails,
one line each, and the check exits 1.
"""
import fnmatch
import pathlib
import re
import sys


def table(doc):
    rows, inside = [], False
    for line in doc.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) == 3 and cells[0] == "layer" and cells[1] == "files":
            inside = True
            continue
        if inside:
            if not line.strip().startswith("|"):
                break
            if set(cells[0]) <= set("-: "):
                continue
            rows.append(cells)
    return rows


def patterns(cell):
    return re.findall(r"`([^`]+)`", cell)


def matches(path, pats):
    for p in pats:
        if p.endswith("/"):
            if path.startswith(p):
                return True
        elif fnmatch.fnmatchcase(path, p):
            return True
    return False


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    rows = table((root / "docs/architecture.md").read_text())
    if not rows:
        print("check_layers: no layers table in docs/architecture.md")
        return 1
    layers = []
    for name, files, allowed in rows:
        named = [w.strip() for w in re.sub(r"`[^`]*`", "", allowed).split(",")]
        layers.append((name, patterns(files), [n for n in named if n], patterns(allowed)))
    names = {l[0] for l in layers}

    def layer_of(path):
        for l in layers:
            if matches(path, l[1]):
                return l
        return None

    faults = []
    src = root / "src"
    for f in sorted(src.rglob("*")):
        if f.suffix not in (".h", ".cpp") or not f.is_file():
            continue
        rel = f.relative_to(src).as_posix()
        mine = layer_of(rel)
        if mine is None:
            faults.append(f"{rel}: in no layer of the table")
            continue
        for k, line in enumerate(f.read_text().splitlines(), 1):
            m = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
            if not m:
                continue
            inc = m.group(1)
            # A header named from the file's own folder.
            beside = (f.parent / inc).resolve()
            if beside.exists() and beside.is_relative_to(src.resolve()):
                inc = beside.relative_to(src.resolve()).as_posix()
            theirs = layer_of(inc)
            ok = (theirs is not None and (theirs[0] == mine[0] or theirs[0] in mine[2])) or matches(inc, mine[3])
            if not ok:
                where = theirs[0] if theirs else "no layer"
                faults.append(f"{rel}:{k}: the {mine[0]} layer includes {inc} ({where})")
    for name, _, named, _ in layers:
        for n in named:
            if n not in names:
                faults.append(f"docs/architecture.md: the {name} layer names a layer '{n}' the table does not have")
    for line in faults:
        print(line)
    print(f"check_layers: {len(faults)} include(s) against the layers")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
