#!/usr/bin/env python3
"""Rewrites the pinned class list of the game program in
tests/core/RuntimeClassTest.cpp from what the built program registers.

Run after adding or removing a game class, then read the diff: indices name
classes on the wire and in save games.
Usage: tools/update_class_pin.py [checkout] [build folder]
"""
import pathlib
import re
import subprocess
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
build = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else root / "build"
program = build / "bin" / "qz7_game_class_list"
lines = subprocess.run([str(program)], check=True, capture_output=True, text=True).stdout.splitlines()

test = root / "tests" / "core" / "RuntimeClassTest.cpp"
source = test.read_text()
pattern = re.compile(r"(EXPECT_EQ\(lines, \(std::vector<std::string>\{\n)(.*?)(\s*\}\)\);)", re.S)
match = pattern.search(source)
if not match:
    sys.exit("the pinned list was not found in " + str(test))
indent = " " * 25
body = "".join(f'{indent}"{line}",\n' for line in lines).rstrip("\n")
test.write_text(source[: match.start(2)] + body + source[match.end(2) :])
print(f"{len(lines)} classes pinned")
