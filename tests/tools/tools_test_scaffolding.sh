#!/usr/bin/env bash
# The tools' check must pass on a tree whose tools use the game's own
# headers and a header of a tool's own folder that a test has a copy of; and
# it must name each of a benchmark including a test helper, a tool reaching
# one by a relative path, a test source built into a tool, and fuzz targets
# given the tests' folder by a tool's CMake file (they are configured in
# fuzz/, on the harness).
set -u
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/headless" "$tree/tests/support" "$tree/tests/world" "$tree/bench/world" "$tree/bench/enemies" \
         "$tree/tools/netsim" "$tree/tools/scenes"
echo '' > "$tree/src/headless/LoopbackWorld.h"
echo '' > "$tree/tests/support/StandIn.h"
echo '' > "$tree/tests/world/Helper.cpp"
echo '' > "$tree/tests/Shared.h"
echo '' > "$tree/tools/scenes/Shared.h"
echo '#include "headless/LoopbackWorld.h"' > "$tree/bench/world/WorldBench.cpp"
echo '#include "Shared.h"' > "$tree/tools/scenes/main.cpp"
cat > "$tree/tools/netsim/CMakeLists.txt" <<'CMAKE'
add_executable(netsim main.cpp)
CMAKE
python3 "$check" "$tree" > /dev/null || { python3 "$check" "$tree"; echo "tools on the game's own headers were refused"; exit 1; }

echo '#include "support/StandIn.h"' >> "$tree/bench/world/WorldBench.cpp"
echo '#include "../../tests/support/StandIn.h"' > "$tree/bench/enemies/EnemiesBench.cpp"
cat >> "$tree/tools/netsim/CMakeLists.txt" <<'CMAKE'
target_sources(netsim PRIVATE ${PROJECT_SOURCE_DIR}/tests/world/Helper.cpp)
foreach(target fuzz_net_role_server fuzz_net_playback)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
endforeach()
target_include_directories(fuzz_netsim_one PRIVATE ${PROJECT_SOURCE_DIR}/tests)
CMAKE
output=$(python3 "$check" "$tree") && { echo "tools using tests/ passed"; exit 1; }
expected=(
  "bench/world/WorldBench.cpp:2: includes support/StandIn.h of tests/"
  "bench/enemies/EnemiesBench.cpp:1: includes ../../tests/support/StandIn.h of tests/"
  "tools/netsim/CMakeLists.txt:2: uses tests/"
  "tools/netsim/CMakeLists.txt:4: uses tests/"
  "tools/netsim/CMakeLists.txt:6: uses tests/"
)
for line in "${expected[@]}"; do
  grep -qF "$line" <<< "$output" || { echo "no line '$line' in:"; echo "$output"; exit 1; }
done
# The tool's own header stays allowed beside them.
for allowed in "tools/scenes/main.cpp"; do
  grep -qF "$allowed" <<< "$output" && { echo "'$allowed' was refused:"; echo "$output"; exit 1; }
done
echo "tools check: test helpers, test sources and test folders in tools refused"
