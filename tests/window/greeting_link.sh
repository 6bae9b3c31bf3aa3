#!/bin/bash
# The main menu's greeting is a link to the players: "Click here to change
# players." answers wherever its letters show. The real program fills a
# 1280 x 800 screen of an X server of its own (its picture keeps its shape:
# 1.6 pixels a design unit, a band above and below), and real X clicks land
# just inside the hint's first letter and just inside its last one, a full
# stop at the foot of the line. Where the letters are is read from the
# screenshot, not taken from the game; each click opens the players' panel,
# and Escape brings the main menu back. Screenshots go to the build folder.
program="$1"
shots="$2"
here="$(dirname "$0")"
if [ -z "${DISPLAY:-}" ]; then echo "no DISPLAY: skipped"; exit 77; fi
source "$here/../tools/with_own_display.sh"
startOwnDisplay "" 1280x800 || { echo "Xvfb did not start at 1280x800"; exit 1; }
export DISPLAY="$ownDisplay"
source "$here/program_driver.sh"
# The driver's own clean-up, and our server's end.
trap 'rm -rf "$data"; stopOwnDisplay' EXIT

startAsPlayer Linker
rest
shot main-menu drawn
# Its picture is kept for the checks of the way back.
"$python" -S "$tools/page_check.py" opened "$shots" main-menu "" - || fail "the main menu"
# The hint's line: below the greeting, above the first button.
hintLine="-300 -22 300 6"
ends="$("$python" -S "$tools/page_check.py" ink "$shots" main-menu $hintLine)" || fail "no hint on the main menu"
read -r firstX firstY lastX lastY <<< "$ends"
echo "the hint's first letter at $firstX,$firstY, its last at $lastX,$lastY (screen pixels)"

# A click at a screen pixel; the players' panel opens over the main menu, its
# plain dark glass over the hint's line.
clickPixel() {  # x, y, screenshot name
    xdotool mousemove "$1" "$2"
    xdotool click 1
    rest
    checkedShot "$3" drawn covered $hintLine || fail "a click at $1,$2 did not open the players"
}
backToMainMenu() {  # the screenshot's name
    local saves
    saves="$(logCount "Global::saveUserData(): Saving.")"
    press Escape
    # The main menu saves as it comes back to the top.
    waitForLog "Global::saveUserData(): Saving." "$saves"
    rest
    checkedShot "$1" drawn back main-menu || fail "the main menu after the players"
}

clickPixel "$firstX" "$firstY" players-first-letter
backToMainMenu main-menu-again
clickPixel "$lastX" "$lastY" players-last-letter
backToMainMenu main-menu-at-last
closeCleanly
echo "greeting link: ok"
