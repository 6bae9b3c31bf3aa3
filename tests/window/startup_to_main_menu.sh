#!/bin/bash
# The real program from start to main menu, driven with real X events: the
# language is asked for (the player chose "ask again"), English is picked,
# the start-up screens are skipped, a name is entered, and the main menu's
# Quit ends the program with status 0. A screenshot of each step goes to the
# build folder as a PNG and is checked: not black, and the expected screen.
program="$1"
shots="$2"
source "$(dirname "$0")/program_driver.sh"
printf '[Kiv]\r\ndefaultLanguage=-1\r\n' > "$folder/QZ7.cfg"

startProgram
waitForLog "Loader::loadStuff(): Multilanguage mode (-1)."
findWindow
shot 1-language-selection navy
clickAt -100 100   # the first flag: English
waitForLog "Global initialization complete"
grep -qF "Language::setCurrentLanguage(): Language 0 (en)." "$folder/QZ7.log" || fail "English was not chosen"
shot 2-after-loading drawn
for _ in 1 2 3; do clickAt 0 0; sleep 0.8; done   # the maker's logo, the title
waitForLog "Global::saveUserData(): Saving."
shot 3-name-entry drawn
xdotool type --delay 100 "Tester"
xdotool key Return
waitForLog "Changing profile to 'Tester'"
shot 4-main-menu drawn
# Quit, the one item left of the others: the arrow keys move the cursor to
# it and Enter presses there.
press Down
press Left
press Return
expectCleanExit Quit
echo "start to main menu: ok"
