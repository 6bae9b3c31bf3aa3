#!/usr/bin/env python3
"""Keeps the tools and benchmarks on the game's own classes.

A benchmark that measures a stand-in world measures nothing a player meets,
and a tool built on test scaffolding breaks when a test changes. So no file
under bench/ or tools/ may include a header of tests/, and no CMake file
there may put a file or folder of tests/ into a target (its sources, its
include folders, a command it runs). The fuzz targets are configured in
fuzz/, on the harness (src/headless), not here.

An include "P" reaches tests/ when tests/P exists and no folder the tools
build with holds P: the including file's own folder, src/, bench/, or a
tool's folder under tools/.

Usage: tools_use_the_game.py [repository root]. Prints every offending line
with its file and line number, and exits 1 when there is one.
"""

import os
import re
import sys

SCANNED = ["bench", "tools"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# A path into the tests folder as a CMake file writes one.
TESTS_PATH = re.compile(r'(\$\{(PROJECT_SOURCE_DIR|CMAKE_SOURCE_DIR|qz7_SOURCE_DIR)\}|\.\.)/tests(/|\b)')


def files_under(root, top, wanted):
    for folder, _, files in os.walk(os.path.join(root, top)):
        for file in sorted(files):
            if wanted(file):
                yield os.path.relpath(os.path.join(folder, file), root)


def build_folders(root, includer):
    """The folders, other than tests/, where an include of the file is looked for."""
    folders = [os.path.dirname(includer), "src", "bench"]
    tools = os.path.join(root, "tools")
    if os.path.isdir(tools):
        folders += [os.path.join("tools", name) for name in sorted(os.listdir(tools))
                    if os.path.isdir(os.path.join(tools, name))]
    return folders


def reaches_tests(root, includer, name):
    relative = os.path.normpath(os.path.join(os.path.dirname(includer), name))
    if relative.startswith("tests" + os.sep):
        return True
    if not os.path.isfile(os.path.join(root, "tests", name)):
        return False
    return not any(os.path.isfile(os.path.join(root, folder, name)) for folder in build_folders(root, includer))


def include_problems(root):
    for path in (p for top in SCANNED for p in files_under(root, top, lambda f: f.endswith((".h", ".cpp", ".hpp")))):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if match and reaches_tests(root, path, match.group(1)):
                    yield f"{path}:{number}: includes {match.group(1)} of tests/"


def cmake_problems(root):
    """Lines of CMake files that hand tests/ to a target."""
    for path in (p for top in SCANNED for p in files_under(root, top, lambda f: f == "CMakeLists.txt")):
        with open(os.path.join(root, path), encoding="utf-8") as listing:
            for number, line in enumerate(listing, 1):
                if TESTS_PATH.search(line.split("#", 1)[0]):
                    yield f"{path}:{number}: uses tests/: {line.strip()}"


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    problems = list(include_problems(root)) + list(cmake_problems(root))
    for problem in problems:
        print(problem)
    if problems:
        print("tools and benchmarks use the game's own classes, never tests/")
        return 1
    print("tools and benchmarks: nothing of tests/ used")
    return 0


if __name__ == "__main__":
    sys.exit(main())
