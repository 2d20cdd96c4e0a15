#!/usr/bin/env python3
"""Checks that no source file includes a file of a layer above its own.

The layers, lowest first: common/ (the forms adapter, the stage, the platform facades); journal/
(what kontrol and zhurnal both know about the graded test); the programs (zadanie/, komplekt/,
otdelka/, kontrol/, zhurnal/), none of which includes another; tools/ (the artwork generator, the
guide's tool and the screen-driving helpers); tests/ and bench/, which may include anything.

  include_layers.py SOURCE_DIR
"""
import pathlib
import re
import sys

PROGRAMS = ["zadanie", "komplekt", "otdelka", "kontrol", "zhurnal"]
# What each folder may include, besides itself and the standard and Qt headers.
ALLOWED = {
    "common": set(),
    "journal": {"common"},
    **{p: {"common", "journal"} for p in PROGRAMS},
    "tools": {"common", "journal", "tools", *PROGRAMS},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def main():
    root = pathlib.Path(sys.argv[1])
    wrong = []
    for folder, allowed in ALLOWED.items():
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in {".h", ".cpp"}:
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match or "/" not in match.group(1):
                    continue
                top = match.group(1).split("/")[0]
                if top != folder and top in ALLOWED and top not in allowed:
                    wrong.append(f"{path.relative_to(root)}:{number}: {folder}/ includes {match.group(1)}")
                if top == "tests":
                    wrong.append(f"{path.relative_to(root)}:{number}: {folder}/ includes the tests' {match.group(1)}")
    for line in wrong:
        print(line)
    print(f"include_layers: {len(wrong)} include(s) against the layers")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
