#!/usr/bin/env bash
# Runs every test of a GoogleTest program in one process, in a shuffled order
# of the given seed, in a data home of its own. ctest gives every test a
# process of its own, which hides what one test leaves behind for the next:
# this run finds it. Prints the summary and each failed test's own lines (the
# last lines as well when the program died before its summary).
# A program that ends before its summary, or that ran fewer tests than it
# lists, fails the run whatever its exit status: a test that ends the process
# with status 0 would otherwise pass every case after it unseen.
# Usage: shuffled_run.sh <program> <seed>
set -uo pipefail
program=$1
seed=$2
home=$(mktemp -d)
out=$(mktemp)
trap 'rm -rf "$home" "$out"' EXIT
listed=$(XDG_DATA_HOME="$home" "$program" --gtest_list_tests | grep -c '^  [^ ]' || true)
status=0
XDG_DATA_HOME="$home" timeout 900 "$program" --gtest_shuffle --gtest_random_seed="$seed" > "$out" 2>&1 || status=$?
awk '/^\[ RUN      \]/ { block = "" } { block = block $0 "\n" }
     /^\[  FAILED  \] .*\(/ { printf "%s", block }
     /^\[==========\] [0-9]|^\[  (PASSED|SKIPPED|FAILED) +\] [0-9]/ { print }' "$out"
ran=$(sed -n 's/^\[==========\] \([0-9]*\) tests* from .* ran\..*/\1/p' "$out")
if [ -z "$ran" ]; then
    tail -n 40 "$out"
    echo "shuffled with seed $seed: the program ended before its summary (exit $status)"
    [ "$status" -eq 0 ] && status=1
elif [ "$ran" -ne "$listed" ]; then
    echo "shuffled with seed $seed: ran $ran of the $listed tests listed (exit $status)"
    [ "$status" -eq 0 ] && status=1
fi
echo "shuffled with seed $seed: exit $status"
exit "$status"
