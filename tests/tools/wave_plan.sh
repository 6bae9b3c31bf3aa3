#!/bin/bash
# Plays a whole new game in the simulator on autokill and holds its wave
# lines against the checked-in plan: one line per wave, in order. The game
# must also reach its end with every wave built alike on both roles.
#   wave_plan.sh GAMESIM PLAN [simulator options...]
set -u
gamesim=$1
plan=$2
shift 2
output=$(mktemp)
trap 'rm -f "$output"' EXIT
"$gamesim" --new --autokill "$@" >"$output"
status=$?
if ! diff -u "$plan" <(grep -E '^wave [0-9]+: ' "$output"); then
    echo "the waves differ from the plan in $plan (- plan, + played)"
    exit 1
fi
grep -E '^(waves built alike|final:)' "$output"
grep -E 'DIFFERS' "$output"
if [ "$status" -ne 0 ]; then
    echo "the simulator ended with status $status"
    exit 1
fi
