#!/bin/bash
# The real program at its main menu when its X server goes away: it ends at
# once with a failure status of its own, not a signal, says why on standard
# error and in its log, and writes no crash report, for this is no crash.
# Usage: display_loss.sh <program> <screenshots folder>
program="$1"
shots="$2"
source "$(dirname "$0")/program_driver.sh"
source "$(dirname "$0")/program_group.sh"
endWait=30  # seconds for the program to end once its display is gone
lostLine="The connection to the display"

# Its standard error is kept, to be read after it ended.
startProgram() {
    "$program" 2> "$data/stderr" & pid=$!
}

# An X server of the program's own, which the test may stop.
startSecondDisplay lost || fail "no X server for the program"
use lost
startAsPlayer Tester
kill "$ownDisplayPid"
deadline=$((SECONDS + endWait))
while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "still running $endWait s after its display went away"
wait "$pid"
status=$?
pid=""
cat "$data/stderr"
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
grep -qF "$lostLine \"$ownDisplay\" was lost" "$data/stderr" || fail "standard error does not say the display was lost"
tail -1 "$folder/QZ7.log" | grep -qF "$lostLine \"$ownDisplay\" was lost" ||
    fail "the log's last line does not say the display was lost"
for crashFile in crash.QZ7.mdmp crash.QZ7.log; do
    [ ! -e "$folder/$crashFile" ] || fail "a crash file was written: $crashFile"
done
echo "display lost: ended with status $status, no crash report"
