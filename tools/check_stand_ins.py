#!/usr/bin/env python3
"""Fails when a function defined in a stand-in file (pending_*.cpp) is also
defined, in any signature, outside the stand-in files, and when a stand-in
header declares a function that only exists elsewhere.

The stand-ins are read from the symbols of the built library objects, so
overloads and functions defined inline in headers are seen as the compiler saw
them; definitions elsewhere also come from the sources, which still show the
local helpers the compiler inlined away.

usage: check_stand_ins.py SOURCE_DIR BUILD_DIR
"""
import pathlib
import re
import subprocess
import sys

LIBRARY_FOLDERS = ["platform", "core", "midi", "audio", "song", "interchange", "edit",
                   "arrange", "ui", "chordsheet", "app"]
ANONYMOUS = "(anonymous namespace)::"
# A name followed by its parameter list at the start of a line: a function
# definition when the list is followed by a body, a declaration when by ';'.
SIGNATURE = re.compile(r"^(?!#|//|return\b|namespace\b|using\b|typedef\b)"
                       r"[\w:<>*&, ]*?\b(~?[A-Za-z_][\w:]*)\s*\(", re.M)


def function_names(obj, kinds):
    """Qualified names (without parameters) of the functions obj defines."""
    out = subprocess.run(["nm", "-C", "--defined-only", str(obj)], capture_output=True,
                         text=True, check=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if len(parts) != 3 or parts[1] not in kinds:
            continue
        name = parts[2]
        depth = 0
        for i, c in enumerate(name):
            depth += c == "<"
            depth -= c == ">"
            if c == "(" and depth == 0 and not name[:i].endswith("operator"):
                name = name[:i]
                break
        names.add(name.replace(ANONYMOUS, "").replace("[abi:cxx11]", ""))
    return names


def closing_paren(text, start):
    depth = 0
    for i in range(start, len(text)):
        depth += text[i] == "("
        depth -= text[i] == ")"
        if depth == 0:
            return i
    return len(text) - 1


def source_functions(path):
    """(defined, declared) function names of a source file, as written."""
    text = path.read_text(errors="replace")
    defined, declared = set(), set()
    for match in SIGNATURE.finditer(text):
        end = closing_paren(text, match.end() - 1)
        rest = re.match(r"[\s\w]*?([;{:=])", text[end + 1:])
        if not rest:
            continue
        name = match.group(1)
        if rest.group(1) in "{:":
            defined.add(name)
        elif rest.group(1) == ";":
            declared.add(name)
    return defined, declared


def current(obj, build, source_dir):
    """Whether an object still has its source: a deleted unit leaves its object behind."""
    rel = obj.relative_to(build)
    inside = pathlib.Path(*rel.parts[3:]).with_suffix("")
    return (source_dir / rel.parts[0] / inside).is_file()


def main():
    source_dir = pathlib.Path(sys.argv[1])
    build = pathlib.Path(sys.argv[2])
    objects = [o for o in build.glob("*/CMakeFiles/jv_*.dir/**/*.cpp.o")
               if current(o, build, source_dir)]
    if not objects:
        print(f"check_stand_ins: no library objects under {build}", file=sys.stderr)
        return 2
    stand_ins = {}
    elsewhere = {}
    failed = False
    for obj in objects:
        source = obj.name[:-len(".cpp.o")]
        rel = obj.relative_to(build)
        if source.startswith("pending_"):
            for name in function_names(obj, {"T"}):
                stand_ins.setdefault(name, []).append(rel)
        else:
            for name in function_names(obj, {"T", "t", "W"}):
                elsewhere.setdefault(name, []).append(rel)
    stand_in_headers = {}
    for folder in LIBRARY_FOLDERS:
        for path in sorted((source_dir / folder).rglob("*.[ch]*")):
            defined, declared = source_functions(path)
            rel = path.relative_to(source_dir)
            if path.name.startswith("pending_"):
                if path.suffix == ".h":
                    for name in declared:
                        stand_in_headers.setdefault(name, rel)
                continue
            for name in defined:
                elsewhere.setdefault(name, []).append(rel)
    for name, header in sorted(stand_in_headers.items()):
        if name not in stand_ins and name in elsewhere:
            print(f"{header} declares {name}, which is defined in: "
                  f"{', '.join(sorted(set(str(p) for p in elsewhere[name])))}")
            failed = True
    clashes = sorted(n for n in stand_ins if n in elsewhere or len(stand_ins[n]) > 1)
    for name in clashes:
        where = [str(p) for p in stand_ins[name] + elsewhere.get(name, [])]
        print(f"stand-in {name} is also defined in: {', '.join(sorted(set(where)))}")
    if clashes or failed:
        print("A stand-in shadows or repeats a real function: delete the stand-in where the "
              "real one exists.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
