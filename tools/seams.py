#!/usr/bin/env python3
"""Keeps every seam of the program filled.

A lower layer reaches a higher one only through a seam that the higher layer
fills at start: an installer (a static install(X*), setMaker, set...Maker,
set...Hook, install...() of a class), a hook field (a std::function or
function-pointer member whose name ends in Hook), a field of a services struct
(a std::function or function-pointer member of a struct named ...Services),
or an interface that an installer takes or a maker makes. A seam that only
the tests fill leaves the real program silent where every test passes, so
this check reads src/ alone and requires that
  - every installer is called with an object (no null argument) somewhere in
    src/ outside its own definition;
  - every hook and services field is assigned something other than null
    somewhere in src/;
  - every installable interface (a class with pure virtual functions that an
    installer takes, that a maker makes, or that declares a maker for itself)
    has a class in src/ that derives from it.
The name of a static setter does not always say whether it fills a seam
(setDisplay does, setVoiceVolume does not), so every static set...() that
the name patterns leave open must stand in OTHER_INSTALLERS or in
PLAIN_SETTERS: a new one in neither is reported, and so is an entry of the
tables or of EXCEPTIONS whose class stands in src/ without that member (a
class gone altogether takes its entries out of play, so that a small tree
of other classes can be checked too).

The reading is regular expressions over the sources with comments and string
literals blanked out: a call is Class::name(...) anywhere, or name(...) in a
file of a class that derives from Class; a definition or declaration is a
match that a return type stands before at the start of its line.

Usage: seams.py [repository root]. Prints every empty seam with its file and
line, and exits 1 when there is one.
"""

import os
import re
import sys

# Static setters whose names do not say they fill a seam, and what each fills.
OTHER_INSTALLERS = {
    "CutsceneEvents::setWipe": "how the story scenes move the closing wipe of the screen above them",
    "CutsceneEvents::setListener": "who watches the story scenes' events",
    "Language::setKeyNameTable": "the input object's table of key labels",
    "WorldProfile::setCurrent": "the profile the world's rules read",
    "ErrorManager::setDisplay": "the screen that shows a fatal report",
    "ErrorManager::setWindowlessMessageBox": "how a fatal report is shown with no window",
    "ErrorManager::setFatalTextTranslator": "the player's language for fatal texts",
    "ReplicationRole::setFinder": "how the object tree finds the running network role",
    "ObjectLink::setPointerDispatcher": "the dispatcher that carries link-cleared events",
}

# Static setters that set a value, not a seam, each with its reason.
PLAIN_SETTERS = {
    "SoundChannel::setVoiceVolume": "moves the volume of a voice that is playing",
    "ContextMenu::setMenuNavigationMode": "a setting that the menus read",
}

# Seams the program may leave empty, each with its reason: "Class::member"
# for an installer or a field, "Class" for an interface.
EXCEPTIONS = {
    "CutsceneEvents::setListener": "a trace of the scenes' events for the scene runner and the tests; the game "
    "watches none",
    "ErrorManager::setWindowlessMessageBox": "starts on the platform's own message box; tests replace it to see "
    "a report reach it",
    "GameFlowServices::buildWave": "tests of the game flow build small waves through it; left empty, the "
    "controller builds the game's own",
}

INSTALLER_NAME = re.compile(r"^(install|install[A-Z]\w*|setMaker|set\w*Maker|set\w*Hook|set\w*Factory)$")
STATIC_SETTER = re.compile(r"^set[A-Z]\w*$")
SOURCE_SUFFIXES = (".h", ".cpp", ".cc", ".hpp")

BLANKED = re.compile(
    r'//[^\n]*|/\*.*?\*/|R"([^(\s"]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
    re.DOTALL,
)
CLASS_HEAD = re.compile(r"\b(class|struct)\s+(\w+)(?:\s+final)?\s*(?::\s*([^{;()]*))?\{")
STATIC_FUNCTION = re.compile(r"\bstatic\s+[\w:<>,\s*&]+?\b(\w+)\s*\(([^()]*(?:\([^()]*\)[^()]*)*)\)\s*[;{]")
ALIAS = re.compile(r"\busing\s+(\w+)\s*=\s*([^;]+);")
CALLABLE_FIELD = re.compile(
    r"^\s*(?:std::function\s*<.*>\s*(\w+)|[\w:<>*&\s]+\(\s*\*\s*(\w+)\s*\)\s*\([^;]*\)|(\w+)\s+(\w+))"
    r"\s*(?:=[^;]*|\{[^;]*\})?;",
    re.MULTILINE,
)
CALLABLE_TYPE = re.compile(r"std::function|\(\s*\*\s*\)")
NULL_ARGUMENTS = {"", "nullptr", "NULL", "0", "{}"}
NOT_A_RETURN_TYPE = {"return", "else", "case", "do", "co_return", "throw"}


def blank_comments_and_strings(text):
    """The text with comments and literals turned to spaces, lines kept."""
    return BLANKED.sub(lambda match: re.sub(r"[^\n]", " ", match.group(0)), text)


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def matching_brace(text, opening):
    """The offset of the brace that closes the one at opening."""
    depth = 0
    for offset in range(opening, len(text)):
        if text[offset] == "{":
            depth += 1
        elif text[offset] == "}":
            depth -= 1
            if depth == 0:
                return offset
    return len(text)


def top_level(body):
    """A class body with what stands inside nested braces (inline bodies,
    nested classes) turned to spaces, the braces, offsets and lines kept."""
    kept, depth = [], 0
    for char in body:
        if char == "}":
            depth -= 1
        kept.append(char if depth == 0 or char == "\n" else " ")
        if char == "{":
            depth += 1
    return "".join(kept)


def split_arguments(text):
    """The top-level comma-separated parts of an argument list."""
    parts, depth, current = [], 0, []
    for char in text:
        if char in "([{<":
            depth += 1
        elif char in ")]}>":
            depth -= 1
        if char == "," and depth == 0:
            parts.append("".join(current).strip())
            current = []
        else:
            current.append(char)
    parts.append("".join(current).strip())
    return parts if parts != [""] else []


def call_arguments(text, opening):
    """The text between the parenthesis at opening and the one that closes it."""
    depth = 0
    for offset in range(opening, len(text)):
        if text[offset] == "(":
            depth += 1
        elif text[offset] == ")":
            depth -= 1
            if depth == 0:
                return text[opening + 1:offset]
    return text[opening + 1:]


def base_names(bases):
    """The class names in a list of base classes."""
    names = []
    for base in split_arguments(bases or ""):
        base = re.sub(r"<.*>", "", base)
        words = re.findall(r"[A-Za-z_]\w*", base)
        if words:
            names.append(words[-1])
    return names


class Source:
    def __init__(self, root, path):
        self.path = path
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as file:
            self.text = blank_comments_and_strings(file.read())


class Declared:
    """A class or struct and what its body says."""

    def __init__(self, source, match):
        self.source = source
        self.name = match.group(2)
        self.line = line_of(source.text, match.start(2))
        self.bases = base_names(match.group(3))
        opening = match.end() - 1
        self.body_offset = opening + 1
        self.body = source.text[opening + 1:matching_brace(source.text, opening)]
        self.top = top_level(self.body)
        self.abstract = re.search(r"\)\s*(?:const\s*)?(?:noexcept\s*)?=\s*0\s*;", self.top) is not None
        self.aliases = {alias: value.strip() for alias, value in ALIAS.findall(self.top)}

    def where(self, offset_in_body):
        return line_of(self.source.text, self.body_offset + offset_in_body)


def source_files(root):
    for folder, _, files in os.walk(os.path.join(root, "src")):
        for file in sorted(files):
            if file.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, file), root)


def declared_classes(sources):
    classes = []
    for source in sources:
        for match in CLASS_HEAD.finditer(source.text):
            classes.append(Declared(source, match))
    return classes


def type_name(text, aliases):
    """The class a parameter or a maker's result points to, or None."""
    text = aliases.get(text.strip(), text).strip()
    function = re.match(r"std::function\s*<\s*(.*?)\(", text)
    if function:
        text = function.group(1)
    pointer = re.match(r"(.*?)\(\s*\*\s*\)", text)
    if pointer:
        text = pointer.group(1)
    owned = re.match(r"std::(?:unique|shared)_ptr\s*<\s*(\w+)\s*>", text.strip())
    if owned:
        return owned.group(1)
    named = re.match(r"(?:const\s+)?(\w+)\s*\*", text.strip())
    return named.group(1) if named else None


class Installer:
    def __init__(self, owner, name, parameters, line):
        self.owner, self.name, self.line = owner, name, line
        self.parameters = split_arguments(parameters)
        self.key = f"{owner.name}::{name}"

    def installed_types(self):
        """The classes this installer takes an object of, or whose makers it takes."""
        found = []
        for parameter in self.parameters:
            words = parameter.rsplit(None, 1)
            parameter_type = words[0] if len(words) == 2 and not parameter.endswith("*") else parameter
            name = type_name(parameter_type, self.owner.aliases)
            if name:
                found.append(name)
        return found


def static_functions(classes):
    for owner in classes:
        if not owner.source.path.endswith((".h", ".hpp")):
            continue
        for match in STATIC_FUNCTION.finditer(owner.top):
            yield owner, match.group(1), match.group(2), owner.where(match.start(1))


def find_installers(classes, problems):
    """Every installer under src/, and problems with the tables that sort them."""
    installers, seen = [], set()
    for owner, name, parameters, line in static_functions(classes):
        key = f"{owner.name}::{name}"
        seen.add(key)
        if INSTALLER_NAME.match(name) or key in OTHER_INSTALLERS:
            installers.append(Installer(owner, name, parameters, line))
        elif STATIC_SETTER.match(name) and key not in PLAIN_SETTERS:
            problems.append(f"{owner.source.path}:{line}: {key} is a static setter that tools/seams.py does not "
                            "know: add it to OTHER_INSTALLERS if it fills a seam, else to PLAIN_SETTERS")
    names = {owner.name for owner in classes}
    for table, entries in (("OTHER_INSTALLERS", OTHER_INSTALLERS), ("PLAIN_SETTERS", PLAIN_SETTERS)):
        for key in entries:
            if key.split("::")[0] in names and key not in seen:
                problems.append(f"tools/seams.py: {table} names {key}, which its class no longer declares")
    return installers


def is_declaration(prefix):
    """Whether a match whose line starts with prefix is a declaration or definition, not a call."""
    prefix = prefix.strip()
    if not prefix or not re.fullmatch(r"[A-Za-z_][\w:<>,\s*&]*", prefix):
        return False
    return prefix.split()[0] not in NOT_A_RETURN_TYPE


def derives_from(declared, base, by_name, seen=None):
    seen = seen or set()
    for name in declared.bases:
        if name == base:
            return True
        for parent in by_name.get(name, []):
            if parent.name not in seen:
                seen.add(parent.name)
                if derives_from(parent, base, by_name, seen):
                    return True
    return False


def files_of_class(name, classes, by_name):
    """Files where a class's members are reached unqualified: its own and its heirs'."""
    stems = set()
    for declared in classes:
        if declared.name == name or derives_from(declared, name, by_name):
            stems.add(os.path.splitext(declared.source.path)[0])
    return stems


def is_installed(installer, sources, classes, by_name):
    """Whether src/ calls the installer with no null argument outside its definition."""
    own_files = files_of_class(installer.owner.name, classes, by_name)
    qualified = re.compile(rf"\b{installer.owner.name}\s*::\s*{installer.name}\s*\(")
    unqualified = re.compile(rf"(?<![\w:.>])\b{installer.name}\s*\(")
    for source in sources:
        if installer.name not in source.text:
            continue
        patterns = [qualified]
        if os.path.splitext(source.path)[0] in own_files:
            patterns.append(unqualified)
        for pattern in patterns:
            for match in pattern.finditer(source.text):
                line_start = source.text.rfind("\n", 0, match.start()) + 1
                if is_declaration(source.text[line_start:match.start()]):
                    continue
                arguments = split_arguments(call_arguments(source.text, match.end() - 1))
                if len(arguments) != len(installer.parameters):
                    continue
                if not any(argument in NULL_ARGUMENTS for argument in arguments):
                    return True
    return False


def seam_fields(classes):
    """Hook fields and services fields: (class, field, line)."""
    for declared in classes:
        if not declared.source.path.endswith((".h", ".hpp")):
            continue
        services = declared.name.endswith("Services")
        if not services and "Hook" not in declared.top:
            continue
        for match in CALLABLE_FIELD.finditer(declared.top):
            group = 1 if match.group(1) else 2 if match.group(2) else 4
            if group == 4 and not CALLABLE_TYPE.search(declared.aliases.get(match.group(3), "")):
                continue
            field = match.group(group)
            if services or field.endswith("Hook"):
                yield declared, field, declared.where(match.start(group))


def is_assigned(field, line, declared, sources, classes, by_name):
    """Whether src/ assigns the field something other than null, its declaration aside."""
    own_files = files_of_class(declared.name, classes, by_name)
    through_object = re.compile(rf"(?:\.|->)\s*{field}\s*=(?!=)\s*([^;]*);")
    unqualified = re.compile(rf"(?<![\w:.>])\b{field}\s*=(?!=)\s*([^;]*);")
    for source in sources:
        if field not in source.text:
            continue
        patterns = [through_object]
        if os.path.splitext(source.path)[0] in own_files:
            patterns.append(unqualified)
        for pattern in patterns:
            for match in pattern.finditer(source.text):
                if source is declared.source and line_of(source.text, match.start()) == line:
                    continue
                if match.group(1).strip() not in NULL_ARGUMENTS:
                    return True
    return False


def interfaces(installers, classes, by_name):
    """Installable interfaces: (class, the installer that makes it one)."""
    found = {}
    for installer in installers:
        names = installer.installed_types()
        if installer.owner.abstract:
            names.append(installer.owner.name)
        for name in names:
            for declared in by_name.get(name, []):
                if declared.abstract and declared.source.path.endswith((".h", ".hpp")):
                    found.setdefault(name, (declared, installer))
    return found.values()


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    sources = [Source(root, path) for path in source_files(root)]
    classes = declared_classes(sources)
    by_name = {}
    for declared in classes:
        by_name.setdefault(declared.name, []).append(declared)
    problems = []
    installers = find_installers(classes, problems)
    used_exceptions = set()

    for installer in installers:
        if installer.key in EXCEPTIONS:
            used_exceptions.add(installer.key)
        elif not is_installed(installer, sources, classes, by_name):
            how = " with an object" if installer.parameters else ""
            problems.append(f"{installer.owner.source.path}:{installer.line}: {installer.key} is never called "
                            f"in src/{how}: the program leaves this seam empty")

    fields = list(seam_fields(classes))
    for declared, field, line in fields:
        key = f"{declared.name}::{field}"
        if key in EXCEPTIONS:
            used_exceptions.add(key)
        elif not is_assigned(field, line, declared, sources, classes, by_name):
            problems.append(f"{declared.source.path}:{line}: {key} is never assigned in src/: the program "
                            "leaves this seam empty")

    found = list(interfaces(installers, classes, by_name))
    for interface, installer in found:
        if interface.name in EXCEPTIONS:
            used_exceptions.add(interface.name)
        elif not any(derives_from(declared, interface.name, by_name) for declared in classes):
            problems.append(f"{interface.source.path}:{interface.line}: no class in src/ implements "
                            f"{interface.name}, which {installer.key} installs")

    names = {declared.name for declared in classes}
    for key in EXCEPTIONS:
        if key.split("::")[0] in names and key not in used_exceptions:
            problems.append(f"tools/seams.py: EXCEPTIONS names {key}, which is no seam in src/")

    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"seams: every seam is filled ({len(installers)} installers, {len(fields)} fields, "
          f"{len(found)} interfaces checked)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
