#!/usr/bin/env bash
# The seam check must pass on a small tree whose seams are all filled, and
# fail, naming the seam, on each way of leaving one empty: an interface that
# only a null or a test installs, a hook that only a test assigns, an
# interface that nothing implements, and a static setter it cannot place.
set -u
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A printer the console installs, a speaker the shell makes, a hook the shell fills.
sound_tree() {
    local tree=$1
    mkdir -p "$tree/src/core" "$tree/src/engine" "$tree/src/app" "$tree/src/world" "$tree/src/shell" "$tree/tests/app"
    cat > "$tree/src/core/Printer.h" <<'EOF'
#pragma once
class Printer {
public:
    static void install(Printer* printer);
    virtual void printLine() = 0;
};
EOF
    cat > "$tree/src/engine/Console.h" <<'EOF'
#pragma once
#include "core/Printer.h"
class Console : public Printer {
public:
    Console();
    ~Console();
    void printLine() override {}
};
EOF
    cat > "$tree/src/engine/Console.cpp" <<'EOF'
#include "engine/Console.h"
Console::Console() { Printer::install(this); }
Console::~Console() { Printer::install(nullptr); }
EOF
    cat > "$tree/src/world/Speaker.h" <<'EOF'
#pragma once
class Speaker {
public:
    using Maker = Speaker* (*)();
    static void setMaker(Maker maker);
    virtual ~Speaker() = default;
    virtual void play() = 0;
};
EOF
    cat > "$tree/src/shell/Loudspeaker.h" <<'EOF'
#pragma once
#include "world/Speaker.h"
class Loudspeaker final : public Speaker {
public:
    void play() override {}
};
EOF
    cat > "$tree/src/app/Profiles.h" <<'EOF'
#pragma once
#include <functional>
struct Profiles {
    // Told when the current profile changes.
    std::function<void()> changedHook;
};
EOF
    cat > "$tree/src/shell/Assembly.cpp" <<'EOF'
#include "app/Profiles.h"
#include "shell/Loudspeaker.h"
void assemble(Profiles& profiles)
{
    Speaker::setMaker([] { return static_cast<Speaker*>(new Loudspeaker); });
    profiles.changedHook = [] {};
}
EOF
}

# Each case leaves one seam empty in a sound tree; the check must name it.
only_null_and_tests_install_the_printer() {
    echo 'Console::Console() { Printer::install(nullptr); }' > "$1/src/engine/Console.cpp"
    echo 'void installPrinter(Console& console) { Printer::install(&console); }' > "$1/tests/app/PrinterTest.cpp"
}
only_a_test_assigns_the_hook() {
    sed -i '/changedHook/d' "$1/src/shell/Assembly.cpp"
    echo 'void fill(Profiles& profiles) { profiles.changedHook = [] {}; }' > "$1/tests/app/ProfilesTest.cpp"
}
nothing_implements_the_speaker() {
    rm "$1/src/shell/Loudspeaker.h"
    sed -i 's/new Loudspeaker/nullptr/' "$1/src/shell/Assembly.cpp"
}
an_unknown_setter_stands_beside_install() {
    sed -i 's/static void install(Printer\* printer);/&\n    static void setSink(Printer* sink);/' "$1/src/core/Printer.h"
}

cases=(
    "only_null_and_tests_install_the_printer|src/core/Printer.h:4: Printer::install is never called in src/ with an object"
    "only_a_test_assigns_the_hook|src/app/Profiles.h:5: Profiles::changedHook is never assigned in src/"
    "nothing_implements_the_speaker|src/world/Speaker.h:2: no class in src/ implements Speaker, which Speaker::setMaker installs"
    "an_unknown_setter_stands_beside_install|src/core/Printer.h:5: Printer::setSink is a static setter that tools/seams.py does not know"
)

sound_tree "$work/sound"
output=$(python3 "$check" "$work/sound") || { echo "a tree with every seam filled was refused:"; echo "$output"; exit 1; }

failed=0
for entry in "${cases[@]}"; do
    name=${entry%%|*}
    expected=${entry#*|}
    tree="$work/$name"
    sound_tree "$tree"
    "$name" "$tree"
    if output=$(python3 "$check" "$tree"); then
        echo "$name: passed the check"
        failed=1
    elif ! grep -qF "$expected" <<< "$output"; then
        echo "$name: expected '$expected', the check said:"
        echo "$output"
        failed=1
    fi
done
[ "$failed" = 0 ] || exit 1
echo "seam check: an installer, a hook and an interface left empty are each named"
