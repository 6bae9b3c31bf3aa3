#!/bin/bash
# Plays one fought game in the simulator twice, side by side, in conditions
# that move everything the game's rules must not depend on: the working
# directory, the environment's size, the data folder's path and the heap's
# way of handing freed memory out again (with and without its per-thread
# cache). Every line of the two reports must be the same but the wall time:
# one command line is one game, wherever and however it runs.
#   same_fought_game.sh GAMESIM [simulator options...]
set -u
gamesim=$(realpath "$1")
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
deep="$scratch/a-data-folder-whose-path-is-much-longer-than-the-other-runs/$(printf 'x%.0s' {1..120})"
mkdir -p "$scratch/here" "$deep"

(cd "$scratch/here" && "$gamesim" "$@" --data "$scratch/d" >"$scratch/first.txt" 2>&1
 echo $? >"$scratch/first.status") &
(cd / && env GLIBC_TUNABLES=glibc.malloc.tcache_count=0 PADDING="$(printf 'p%.0s' {1..4000})" \
     "$gamesim" "$@" --data "$deep" >"$scratch/second.txt" 2>&1
 echo $? >"$scratch/second.status") &
wait

report() { sed -E 's/wall [0-9.]+ s/wall - s/' "$scratch/$1.txt"; }
grep -E ' fought: |^final:' "$scratch/first.txt"
status=0
for run in first second; do
    if [ "$(cat "$scratch/$run.status")" != 0 ]; then
        echo "the $run run ended with status $(cat "$scratch/$run.status"):"
        tail -n 20 "$scratch/$run.txt"
        status=1
    fi
done
if ! diff -u <(report first) <(report second); then
    echo "one command played two games (- first run, + second run)"
    status=1
fi
exit $status
