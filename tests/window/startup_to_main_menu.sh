#!/bin/bash
# The real program from start to main menu, driven with real X events: the
# language is asked for (the player chose "ask again"), English is picked,
# the start-up screens are skipped, a name is entered, and the main menu's
# Quit ends the program with status 0. A screenshot of each step goes to the
# build folder as a PNG and is checked: not black, and the expected screen.
source "$(dirname "$0")/program_driver.sh"
startToMainMenu
# Quit, the one item left of the others: the arrow keys move the cursor to
# it and Enter presses there.
press Down
press Left
press Return
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "Quit did not end the program"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
tail -1 "$folder/QZ7.log" | grep -qF "Clean exit." || fail "no clean exit"
echo "start to main menu: ok"
