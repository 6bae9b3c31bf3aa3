#!/usr/bin/env python3
"""Names the seams that the runtime seam test cannot see.

A lower layer reaches a higher one through a seam (src/core/Seam.h) that the
program's assembly or a game fills. The seam test
(tests/shell/GameAssemblyTest.cpp) asks every seam in the one list whether it
is filled once the program has started, and whether a game puts it back. Two
things escape that list, and this check names them:
  - a seam kept in a plain static variable: every class that declares a
    static installer (a static void install...() or set...()) keeps
    what it installs in a Seam, so its source file holds "Seam<", unless the
    installer only fills other seams (INSTALLS_THROUGH) or sets a value, not a
    seam (PLAIN_SETTERS);
  - a callable field of a services struct (a struct named ...Services) or a
    hook field (a callable field named ...Hook), which the game-wide object
    fills as it starts or the shell as the main menu is made: the seam test
    names each one it asks, so a field it does not name is reported, unless
    it stands in LEFT_EMPTY.

Usage: seams.py [repository root]. Prints each problem with its file and
line, and exits 1 when there is one.
"""

import os
import re
import sys

# Static setters that set a value, not a seam, each with its reason.
PLAIN_SETTERS = {
    "SoundChannel::setVoiceVolume": "moves the volume of a voice that is playing",
    "ContextMenu::setMenuNavigationMode": "a setting that the menus read",
    "ErrorManager::setWindowlessMessageBox": "reaches down, to the platform's message box; tests replace it",
}

# Installers that store nothing themselves: they fill other classes' seams.
INSTALLS_THROUGH = {
    "EnergyPullStreak::installInBigFlares": "the big flare's streak maker",
    "OverlayStack::installAsTheStoryOverlay": "the game flow's story services and the story scenes' wipe",
}

# Services fields the program leaves empty, each with its reason.
LEFT_EMPTY = {
    "GameFlowServices::buildWave": "tests of the game flow build small waves through it; left empty, the "
    "controller builds the game's own",
}

SEAM_TEST = os.path.join("tests", "shell", "GameAssemblyTest.cpp")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.DOTALL)
CLASS_HEAD = re.compile(r"\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*(?::[^{;()]*)?\{")
STATIC_SETTER = re.compile(r"\bstatic\s+void\s+((?:install|set)[A-Z]?\w*)\s*\(([^()]*)\)\s*;")
CALLABLE_FIELD = re.compile(r"^\s*(?:std::function\s*<.*>|[\w:<>*&\s]+\(\s*\*\s*\))\s*(\w+)\s*(?:=[^;]*|\{\})?;",
                            re.MULTILINE)


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as file:
        return COMMENT.sub(lambda match: re.sub(r"[^\n]", " ", match.group(0)), file.read())


def headers(root):
    for folder, _, files in os.walk(os.path.join(root, "src")):
        for name in sorted(files):
            if name.endswith(".h"):
                yield os.path.relpath(os.path.join(folder, name), root)


def class_bodies(text):
    """(class name, offset of its body, body) of each class in a header."""
    for match in CLASS_HEAD.finditer(text):
        depth, start = 0, match.end() - 1
        for end in range(start, len(text)):
            depth += {"{": 1, "}": -1}.get(text[end], 0)
            if depth == 0:
                break
        yield match.group(1), start, text[start:end]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    seam_test = read(root, SEAM_TEST) if os.path.exists(os.path.join(root, SEAM_TEST)) else ""
    problems, known, classes = [], set(PLAIN_SETTERS) | set(INSTALLS_THROUGH) | set(LEFT_EMPTY), set()
    for header in headers(root):
        text = read(root, header)
        source = header[:-2] + ".cpp"
        source_text = read(root, source) if os.path.exists(os.path.join(root, source)) else ""
        for name, offset, body in class_bodies(text):
            classes.add(name)
            for match in STATIC_SETTER.finditer(body):
                key = f"{name}::{match.group(1)}"
                known.discard(key)
                if key in PLAIN_SETTERS or key in INSTALLS_THROUGH or "Seam<" in source_text:
                    continue
                line = text.count("\n", 0, offset + match.start(1)) + 1
                problems.append(f"{header}:{line}: {key} installs into a plain variable: keep it in a Seam "
                                "(core/Seam.h), so that the seam test sees it")
            for match in CALLABLE_FIELD.finditer(body):
                if not name.endswith("Services") and not match.group(1).endswith("Hook"):
                    continue
                key = f"{name}::{match.group(1)}"
                known.discard(key)
                if key in LEFT_EMPTY or f'"{key}"' in seam_test:
                    continue
                line = text.count("\n", 0, offset + match.start(1)) + 1
                problems.append(f"{header}:{line}: {key} is not asked by the seam test ({SEAM_TEST})")
    # A class gone altogether takes its entries out of play, so that a small
    # tree of other classes can be checked too.
    for key in sorted(k for k in known if k.split("::")[0] in classes):
        problems.append(f"tools/seams.py: {key} stands in a table but no header of src/ declares it")
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print("seams: every installer keeps its seam in the seam list, and the seam test asks every service")
    return 0


if __name__ == "__main__":
    sys.exit(main())
