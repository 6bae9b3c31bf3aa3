#!/usr/bin/env bash
# The shuffled run and the sanitizer tree's suite runs pass a test program
# that runs all its tests, and fail one that ends with status 0 before its
# summary.
#   runs_that_end_early.sh <tools folder> <program that ends early>
set -u
tools=$1
program=$2
for run in "shuffled_run.sh $program 1" "run_suites.sh $program"; do
    # shellcheck disable=SC2086
    QZ7_END_EARLY=0 bash "$tools"/$run > /dev/null || { echo "$run failed a whole run"; exit 1; }
    # shellcheck disable=SC2086
    output=$(QZ7_END_EARLY=1 bash "$tools"/$run) && { echo "$run passed a run that ended early:"; echo "$output"; exit 1; }
    grep -Eq "ended before its summary|ended with status 0 after" <<< "$output" || { echo "$output"; exit 1; }
done
echo "runs that end early fail"
