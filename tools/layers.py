#!/usr/bin/env python3
"""Keeps the source folders in layers.

Every folder under src/ has a place in LAYERS, bottom first. A file may
include headers of its own folder and of folders below it, never above, and
folders of one rank (net and media) never include each other. The tests of a
folder (tests/<folder>/) obey their folder's rank, but for the harness at the
top (src/headless), which any test may use. Other folders (tests/support,
bench/<area>, fuzz, tools/<tool>) stand outside the order: they may include any
layer, and no layer may include them. Nothing outside tests/ may include a
file of tests/ or build one (a CMakeLists.txt naming a path under tests/): the
tests' fixtures and stand-ins are for the tests alone, and what tools, fuzz
targets and benchmarks share with them stands in the harness. Last, no set of
folders may include each other in a circle.

Every floor stands in the table of layers of docs/ARCHITECTURE.md.

A class is named after its file, so two headers of one name in two source
folders are two classes of one name: the linker would take either for both.

Usage: layers.py [repository root]. Prints every offending include with its
file and line, and exits 1 when there is one.
"""

import os
import re
import sys

# Bottom to top. Folders on one line share a rank and stay apart.
LAYERS = [
    ["platform"],   # the wall between the game and the operating system
    ["core"],       # strings, object tree, classes, properties, files, log, errors
    ["text"],       # text tables, code pages, the language service
    ["net", "media"],  # replication; graphics, text on screen, audio, input, screens
    ["engine"],     # the engine object, its frame loop, screen stack, console
    ["app"],
    ["world"],
    ["weapons"],
    ["enemies"],
    ["cutscenes"],
    ["flow"],
    ["shell"],
    # The program's entry, and beside it the harness: the program without a
    # window, its loopback world and network, which tests, tools, benchmarks
    # and fuzz targets drive the game through. Neither includes the other.
    ["main", "headless"],
]

# The folder of the harness.
HARNESS = "headless"

# Exceptions, each with its reason: (including folder, included folder).
EXCEPTIONS = {}

RANK = {folder: rank for rank, row in enumerate(LAYERS) for folder in row}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SCANNED = ["src", "tests", "bench", "fuzz", "tools"]
# A CMakeLists.txt line that names a path under tests/.
TESTS_PATH = re.compile(r'(\$\{(PROJECT|CMAKE|CMAKE_CURRENT)_SOURCE_DIR\}|\.\.)/tests\b')
# Headers the build generates, by their include path, and the folder they belong to.
GENERATED = {"text/StringId.h": "text"}


def node_of(path):
    """The folder a repository-relative file belongs to, and whether it is a layer."""
    parts = path.split("/")
    if parts[0] == "src":
        return ("main", True) if len(parts) == 2 else (parts[1], True)
    if parts[0] == "tests" and len(parts) > 2 and parts[1] in RANK:
        return ("tests/" + parts[1], True)
    if len(parts) > 2:
        return ("/".join(parts[:2]), False)
    return (parts[0], False)


def rank_of(node):
    return RANK[node.split("/")[-1]]


def resolve(root, includer, name):
    """The repository-relative path an include names, or None for a system header."""
    if name in GENERATED:
        return "src/" + name
    candidates = [os.path.join(os.path.dirname(includer), name)]
    candidates += [os.path.join(top, name) for top in ("src", "tests", "tools", "bench", "fuzz")]
    for candidate in candidates:
        if os.path.isfile(os.path.join(root, candidate)):
            return os.path.normpath(candidate)
    return None


def source_files(root):
    for top in SCANNED:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for file in sorted(files):
                if file.endswith((".h", ".cpp", ".cc", ".hpp")):
                    yield os.path.relpath(os.path.join(folder, file), root)


def outside_tests(path):
    return path.split("/")[0] != "tests"


def check_include(source, target):
    """What is wrong with a file of folder source including one of folder target."""
    (src_node, src_layer), (dst_node, dst_layer) = source, target
    if src_node == dst_node or (src_node, dst_node) in EXCEPTIONS:
        return None
    if src_node.startswith("tests/") and dst_node == HARNESS:
        return None  # a test may drive the game through the harness
    if src_layer and not dst_layer:
        if src_node.startswith("tests/"):
            return None  # tests use the shared test helpers
        return f"layer {src_node} includes {dst_node}, which is outside the layers"
    if not src_layer or not dst_layer:
        return None
    if dst_node.startswith("tests/"):
        return f"{src_node} includes the tests of {dst_node}"
    if rank_of(dst_node) > rank_of(src_node):
        return f"{src_node} includes {dst_node}, a layer above it"
    if rank_of(dst_node) == rank_of(src_node) and dst_node.split("/")[-1] != src_node.split("/")[-1]:
        return f"{src_node} includes {dst_node}, a layer beside it"
    return None


def find_circle(edges):
    """A list of folders that include each other in a circle, or None."""
    state, stack = {}, []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def builds_using_tests(root):
    """Every line of a CMakeLists.txt outside tests/ that compiles or includes
    from tests/, as problems."""
    problems = []
    lists = ["CMakeLists.txt"]
    for top in SCANNED:
        for folder, _, files in os.walk(os.path.join(root, top)):
            if "CMakeLists.txt" in files:
                lists.append(os.path.relpath(os.path.join(folder, "CMakeLists.txt"), root))
    for path in lists:
        if not outside_tests(path) or not os.path.isfile(os.path.join(root, path)):
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as file:
            for number, line in enumerate(file, 1):
                if TESTS_PATH.search(line.split("#", 1)[0]):
                    problems.append(f"{path}:{number}: builds from tests/, which only the tests may use")
    return problems


def same_named_headers(root):
    """Headers under src/ that share a file name, as problems."""
    seen, problems = {}, []
    for path in source_files(root):
        if path.startswith("src/") and path.endswith(".h"):
            name = os.path.basename(path)
            if name in seen:
                problems.append(f"{path}: a class of this name stands in {seen[name]} too")
            seen.setdefault(name, path)
    return problems


def undescribed_floors(root):
    """Every floor stands in the architecture page's table of layers; a
    tree without the page (a small tree of the layer check's own test) has
    nothing to keep true."""
    page = os.path.join(root, "docs", "ARCHITECTURE.md")
    if not os.path.exists(page):
        return []
    with open(page, encoding="utf-8") as file:
        text = file.read()
    names = [("main.cpp" if folder == "main" else folder) for row in LAYERS for folder in row]
    return [f"docs/ARCHITECTURE.md: the floor {name} is not described in the table of layers"
            for name in names if f"`{name}`" not in text]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    problems, edges = [], {}
    for path in source_files(root):
        source = node_of(path)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as file:
            for number, line in enumerate(file, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                included = resolve(root, path, match.group(1))
                if included is None:
                    continue
                target = node_of(included)
                if target[0] != source[0]:
                    edges.setdefault(source[0], set()).add(target[0])
                problem = check_include(source, target)
                if not problem and outside_tests(path) and not outside_tests(included):
                    problem = f"{source[0]} includes {included}, a file of the tests"
                if problem:
                    problems.append(f"{path}:{number}: {problem} (#include \"{match.group(1)}\")")
    problems += builds_using_tests(root)
    problems += same_named_headers(root)
    problems += undescribed_floors(root)
    circle = find_circle(edges)
    if circle:
        problems.append("folders include each other in a circle: " + " -> ".join(circle))
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"layers: every include points down ({len(edges)} folders checked)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
