#!/usr/bin/env bash
# The seam check must pass on a small tree whose seams all stand in the seam
# list and whose services the seam test asks, and fail, naming the seam, on
# an installer that keeps its seam in a plain variable, a services field and
# a hook the seam test does not ask, and a table entry whose class lost it.
set -u
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A printer whose seam stands in the list, services and a hook the test asks.
sound_tree() {
    local tree=$1
    mkdir -p "$tree/src/core" "$tree/src/world" "$tree/src/flow" "$tree/tests/shell"
    cat > "$tree/src/core/Printer.h" <<'END'
#pragma once
class Printer {
public:
    static void install(Printer* printer);
    virtual void printLine() = 0;
};
END
    cat > "$tree/src/core/Printer.cpp" <<'END'
#include "core/Printer.h"
#include "core/Seam.h"
namespace {
Seam<Printer*> installed{"Printer", SeamBase::FilledBy::Assembly};
}
void Printer::install(Printer* printer) { installed.fill(printer); }
END
    cat > "$tree/src/flow/FlowServices.h" <<'END'
#pragma once
#include <functional>
struct FlowServices {
    int* pScore = nullptr;
    std::function<void()> save;
};
END
    cat > "$tree/src/world/Profiles.h" <<'END'
#pragma once
#include <functional>
class Profiles {
public:
    std::function<void()> changedHook;
    void (*plainCallback)() = nullptr;
};
END
    cat > "$tree/tests/shell/GameAssemblyTest.cpp" <<'END'
// "FlowServices::save" and "Profiles::changedHook" are asked.
const char* asked[] = {"FlowServices::save", "Profiles::changedHook"};
END
}

sound_tree "$work/sound"
output=$(python3 "$check" "$work/sound") || { echo "a tree with every seam in the list was refused:"; echo "$output"; exit 1; }

# Each case breaks the sound tree in one way; the check must name the seam.
cases=(
    "plain_variable|src/core/Printer.h:4: Printer::install installs into a plain variable"
    "service_not_asked|src/flow/FlowServices.h:5: FlowServices::save is not asked by the seam test"
    "hook_not_asked|src/world/Profiles.h:5: Profiles::changedHook is not asked by the seam test"
    "stale_table_entry|tools/seams.py: ContextMenu::setMenuNavigationMode stands in a table"
)
failed=0
for entry in "${cases[@]}"; do
    name=${entry%%|*}
    expected=${entry#*|}
    tree="$work/$name"
    sound_tree "$tree"
    case $name in
        plain_variable)
            sed -i 's/^Seam<Printer\*> installed.*/Printer* installed = nullptr;/; s/installed.fill(printer)/installed = printer/; /core\/Seam.h/d' \
                "$tree/src/core/Printer.cpp" ;;
        service_not_asked)
            sed -i 's/"FlowServices::save", //' "$tree/tests/shell/GameAssemblyTest.cpp"
            sed -i 's/"FlowServices::save" and //' "$tree/tests/shell/GameAssemblyTest.cpp" ;;
        hook_not_asked)
            sed -i 's/, "Profiles::changedHook"//; s/ and "Profiles::changedHook"//' "$tree/tests/shell/GameAssemblyTest.cpp" ;;
        stale_table_entry)
            mkdir -p "$tree/src/shell"
            printf '#pragma once\nclass ContextMenu {\npublic:\n    static int mode();\n};\n' > "$tree/src/shell/ContextMenu.h" ;;
    esac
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
echo "seam check: a plain seam, an unasked service and hook, and a stale table entry are each named"
