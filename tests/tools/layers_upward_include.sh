#!/usr/bin/env bash
# The layer check must fail on a core file that includes the engine, and on
# net and media including each other, and pass on a tree that only looks down.
set -u
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/core" "$tree/src/engine" "$tree/src/net" "$tree/src/media"
echo '#include "core/Low.h"' > "$tree/src/engine/High.h"
echo '' > "$tree/src/core/Low.h"
echo '#include "core/Low.h"' > "$tree/src/net/Peer.h"
echo '' > "$tree/src/media/Screen.h"
python3 "$check" "$tree" > /dev/null || { echo "a tree that looks down was refused"; exit 1; }

echo '#include "engine/High.h"' > "$tree/src/core/Low.h"
output=$(python3 "$check" "$tree") && { echo "an upward include passed"; exit 1; }
grep -q 'src/core/Low.h:1: core includes engine, a layer above it' <<< "$output" || { echo "$output"; exit 1; }
grep -q 'circle: core -> engine -> core' <<< "$output" || { echo "$output"; exit 1; }

echo '' > "$tree/src/core/Low.h"
echo '#include "media/Screen.h"' > "$tree/src/net/Peer.h"
output=$(python3 "$check" "$tree") && { echo "net including media passed"; exit 1; }
grep -q 'net includes media, a layer beside it' <<< "$output" || { echo "$output"; exit 1; }
echo '' > "$tree/src/net/Peer.h"
echo '' > "$tree/src/media/Peer.h"
output=$(python3 "$check" "$tree") && { echo "two classes of one name passed"; exit 1; }
grep -q 'a class of this name stands in' <<< "$output" || { echo "$output"; exit 1; }
rm "$tree/src/media/Peer.h"

# The harness stands at the top: any test may use it, the game may not, and
# the program's entry beside it may not either.
mkdir -p "$tree/src/shell" "$tree/src/headless" "$tree/tests/net"
echo '' > "$tree/src/headless/Harness.h"
echo '#include "headless/Harness.h"' > "$tree/tests/net/PeerTest.cpp"
python3 "$check" "$tree" > /dev/null || { echo "a test on the harness was refused"; exit 1; }
echo '#include "headless/Harness.h"' > "$tree/src/shell/Menu.h"
echo '#include "headless/Harness.h"' > "$tree/src/main.cpp"
output=$(python3 "$check" "$tree") && { echo "the game including the harness passed"; exit 1; }
grep -q 'shell includes headless, a layer above it' <<< "$output" || { echo "$output"; exit 1; }
grep -q 'main includes headless, a layer beside it' <<< "$output" || { echo "$output"; exit 1; }
echo '' > "$tree/src/shell/Menu.h"
echo '' > "$tree/src/main.cpp"

# Only the tests use the tests' files: a fuzz target including a test's
# fixture, or a build outside tests/ compiling one, is refused; the tests'
# own list may.
mkdir -p "$tree/tests/support" "$tree/fuzz"
echo '' > "$tree/tests/support/Fixture.h"
echo 'add_executable(qz7_tests ${PROJECT_SOURCE_DIR}/tests/support/Fixture.cpp)' > "$tree/tests/CMakeLists.txt"
echo '#include "support/Fixture.h"' > "$tree/tests/net/PeerTest.cpp"
python3 "$check" "$tree" > /dev/null || { echo "a test on the tests' fixture was refused"; exit 1; }
echo '#include "support/Fixture.h"' > "$tree/fuzz/fuzz_peer.cpp"
output=$(python3 "$check" "$tree") && { echo "a fuzz target on a test's fixture passed"; exit 1; }
grep -q 'fuzz/fuzz_peer.cpp:1: fuzz includes tests/support/Fixture.h, a file of the tests' <<< "$output" ||
    { echo "$output"; exit 1; }
echo '' > "$tree/fuzz/fuzz_peer.cpp"
printf '# tests/ are built elsewhere\ntarget_sources(fuzz_peer PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/Fixture.cpp)\n' \
    > "$tree/fuzz/CMakeLists.txt"
output=$(python3 "$check" "$tree") && { echo "a fuzz target built from tests/ passed"; exit 1; }
grep -q 'fuzz/CMakeLists.txt:2: builds from tests/' <<< "$output" || { echo "$output"; exit 1; }
grep -q 'CMakeLists.txt:1:' <<< "$output" && { echo "$output"; exit 1; }
echo "layer check: upward and sideways includes, the game on the harness, same-named classes and tests' files" \
    "outside tests/ refused"
