#!/bin/bash
# The real program played with key taps shorter than a frame, with real X
# events: the program is stopped while a key's press and release are sent,
# so both wait for the same frame, as with a tap on a busy machine. Tapped
# Spaces fire (the weapon's heat drains the gauge from its full end), a
# tapped Escape opens the pause menu (the world stands still behind it), and
# after the game tapped arrow keys and Enter work the main menu: Quit ends
# the program cleanly. Screenshots go to the build folder.
program="$1"
shots="$2"
source "$(dirname "$0")/program_driver.sh"

# Rectangles of the screen in design units (left, bottom, right, top), with
# the driver's.
heatGaugeFullEnd="-200 218 -170 233"  # empty while the weapon is hot
lowerField="-400 -200 400 0"          # where the ship flies
wholeScreen="-400 -240 400 240"

# Taps keys one after another, each pressed and released while the program
# stands still, with a pause after each: a short one for the fire key, one
# longer than a frame takes on a busy machine for the menus, so that two taps
# are two.
tap() {  # pause in seconds, keys
    local pause="$1"
    shift
    for key in "$@"; do
        kill -STOP "$pid"
        xdotool key --delay 0 "$key"
        kill -CONT "$pid"
        sleep "$pause"
    done
}

startToMainMenu
startSoloGame
# The net manager was reset as it started; the next reset ends the game.
resets="$(logCount "ContextNetManager::reset(): Reset OK.")"

# The ship flies to the pointer once it has come in; then each tap fires,
# and the taps come quicker than the weapon cools. Bursts of taps follow one
# another until the gauge shows the heat: a ship the boss gets meanwhile
# comes back and fires again.
pointAt 0 -150
checkedShot 8-ship-in-play drawn spot $lowerField 0 -150 || fail "the ship did not come in"
firedBy=$((SECONDS + screenWait))
until [ "$SECONDS" -ge "$firedBy" ]; do
    tap 0.05 $(printf 'space %.0s' $(seq 20))
    snap 9-fired drawn > /dev/null &&
        "$python" -S "$tools/page_check.py" compare "$shots" 9-fired 8-ship-in-play changed $heatGaugeFullEnd \
            > "$shots/9-fired.txt" && break
done
cat "$shots/9-fired.txt"
[ "$SECONDS" -lt "$firedBy" ] || fail "tapped Spaces did not fire"

# The world stands still behind the pause menu: two screenshots alike.
tap 0.3 Escape
checkedShot 10-paused drawn compare 9-fired changed $menuPanel || fail "a tapped Escape did not open the pause menu"
checkedStill 10-still-paused 10-paused $wholeScreen || fail "the world did not stand still after a tapped Escape"
clickAt 0 0       # Quit game
waitForLog "ContextNetManager::reset(): Reset OK." "$resets"
rest
checkedShot 11-back-at-main-menu drawn back 4-main-menu || fail "the main menu after the game"

# Quit, the one item left of the others, from the greeting under the
# pointer: tapped arrow keys move the cursor to it and a tapped Enter
# presses there.
pointAt 0 0
checkedShot 12-pointer-on-greeting drawn compare 11-back-at-main-menu changed -100 18 100 34 ||
    fail "the greeting did not light up under the pointer"
tap 0.3 Down Left Return
expectCleanExit "tapped keys on Quit"
echo "key taps: ok"
