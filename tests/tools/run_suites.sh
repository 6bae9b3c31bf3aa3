#!/usr/bin/env bash
# Runs every suite of a GoogleTest program in a process of its own, as many at
# a time as there are cores, and prints the output of the suites that fail.
# The sanitizer tree runs its tests this way: an instrumented process takes a
# quarter of a second to start, and one process per test spent most of that
# tree's test time starting processes. A suite's tests share their process
# (they always share a fixture's habits); suites never do. A suite whose
# process ends before its summary, or runs fewer tests than it lists, fails
# whatever its exit status.
# Usage: run_suites.sh <program>
set -uo pipefail
program=$1
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# "Suite." lines name the suites; indented lines are their tests. Each line
# here is a suite and the number of its tests.
suites=$("$program" --gtest_list_tests | awk '
    /^[^ ]/ && $0 != "" && $0 !~ /^Running main/ { if (suite != "") print suite, count; sub(/\.([ ].*)?$/, ""); suite = $0; count = 0 }
    /^  [^ ]/ { count++ }
    END { if (suite != "") print suite, count }')
if [ -z "$suites" ]; then
    echo "run_suites.sh: $program lists no suites" >&2
    exit 1
fi

run_suite() {
    local program=$1 logs=$2 suite=$3 listed=$4 log ran
    log="$logs/${suite//\//_}.log"
    if "$program" --gtest_filter="$suite.*" > "$log" 2>&1; then
        ran=$(sed -n 's/^\[==========\] \([0-9]*\) tests* from .* ran\..*/\1/p' "$log")
        if [ "${ran:-none}" = "$listed" ]; then
            rm -f "$log"
        else
            echo "FAILED suite $suite: ended with status 0 after ${ran:-no summary, not all} of its $listed tests" >> "$log"
        fi
    else
        echo "FAILED suite $suite" >> "$log"
    fi
}
export -f run_suite
printf '%s\n' "$suites" | xargs -P "$(nproc)" -L 1 bash -c 'run_suite "$@"' _ "$program" "$logs"

failed=0
for log in "$logs"/*.log; do
    [ -e "$log" ] || continue
    cat "$log"
    failed=$((failed + 1))
done
count=$(printf '%s\n' "$suites" | wc -l)
echo "$count suites, $failed failed"
[ "$failed" -eq 0 ]
