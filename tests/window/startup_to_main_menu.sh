#!/bin/bash
# The real program from start to main menu, driven with real X events: the
# language is asked for (the player chose "ask again"), English is picked,
# the start-up screens are skipped, a name is entered, and the main menu's
# Quit ends the program with status 0. A screenshot of each step goes to the
# build folder as a PNG and is checked: not black, and the expected screen.
program="$1"
shots="$2"
source "$(dirname "$0")/program_driver.sh"

startToMainMenu
# The keys move the cursor on from the item the pointer is over: the
# greeting above the column, lit white as the pointer comes over it.
pointAt 0 0
checkedShot 5-pointer-on-greeting drawn compare 4-main-menu changed -100 18 100 34 ||
    fail "the greeting did not light up under the pointer"
# Quit, the one item left of the others: the arrow keys move the cursor to
# it and Enter presses there.
press Down
press Left
press Return
expectCleanExit Quit
echo "start to main menu: ok"
