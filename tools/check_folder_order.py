#!/usr/bin/env python3
"""Fails when a source includes a header of a folder that comes after its own
in the folder order of the top CMakeLists.txt (app/ comes last).

usage: check_folder_order.py SOURCE_DIR
"""
import pathlib
import re
import sys


def main():
    root = pathlib.Path(sys.argv[1])
    listed = re.search(r"set\(JV_FOLDERS ([^)]*)\)", (root / "CMakeLists.txt").read_text())
    order = listed.group(1).split() + ["app"]
    rank = {folder: i for i, folder in enumerate(order)}
    wrong = 0
    for folder in order:
        for path in sorted((root / folder).rglob("*.[ch]*")):
            for line_no, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = re.match(r'#include "([a-z_]+)/', line)
                if match and rank.get(match.group(1), -1) > rank[folder]:
                    print(f"{path.relative_to(root)}:{line_no}: {folder}/ includes "
                          f"{match.group(1)}/, which comes after it")
                    wrong += 1
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
