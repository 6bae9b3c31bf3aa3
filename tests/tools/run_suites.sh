#!/usr/bin/env bash
# Runs every suite of a GoogleTest program in a process of its own, as many at
# a time as there are cores, and prints the output of the suites that fail.
# The sanitizer tree runs its tests this way: an instrumented process takes a
# quarter of a second to start, and one process per test spent most of that
# tree's test time starting processes. A suite's tests share their process
# (they always share a fixture's habits); suites never do.
# Usage: run_suites.sh <program>
set -uo pipefail
program=$1
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# "Suite." lines name the suites; indented lines are their tests.
suites=$("$program" --gtest_list_tests | awk '/^[^ ]/ && $0 != "" && $0 !~ /^Running main/ {sub(/\.([ ].*)?$/, ""); print}')
if [ -z "$suites" ]; then
    echo "run_suites.sh: $program lists no suites" >&2
    exit 1
fi

run_suite() {
    local program=$1 suite=$2 logs=$3 log
    log="$logs/${suite//\//_}.log"
    if "$program" --gtest_filter="$suite.*" > "$log" 2>&1; then
        rm -f "$log"
    else
        echo "FAILED suite $suite" >> "$log"
    fi
}
export -f run_suite
printf '%s\n' "$suites" | xargs -P "$(nproc)" -I{} bash -c 'run_suite "$1" "$2" "$3"' _ "$program" {} "$logs"

failed=0
for log in "$logs"/*.log; do
    [ -e "$log" ] || continue
    cat "$log"
    failed=$((failed + 1))
done
count=$(printf '%s\n' "$suites" | wc -l)
echo "$count suites, $failed failed"
[ "$failed" -eq 0 ]
