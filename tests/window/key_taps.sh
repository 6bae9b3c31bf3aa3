#!/bin/bash
# The real program played with key taps shorter than a frame, with real X
# events: the program is stopped while a key's press and release are sent,
# so both wait for the same frame, as with a tap on a busy machine. Tapped
# Spaces fire (the shots that reach the boss fill its wave's progress bar), a
# tapped Escape opens the pause menu (the world stands still behind it), and
# after the game tapped arrow keys and Enter work the main menu: Quit ends
# the program cleanly. Each step waits for the screen to show the tap's
# effect, however long the frames take. Screenshots go to the build folder.
program="$1"
shots="$2"
source "$(dirname "$0")/program_driver.sh"

# Rectangles of the screen in design units (left, bottom, right, top), with
# the driver's.
bossBar="-120 218 120 232"            # the wave's progress bar over the boss
bossBarMiddle="-30 219 30 231"        # where the bar writes the share dealt
lowerField="-400 -200 400 0"          # where the ship flies
wholeScreen="-400 -240 400 240"
startButton="-115 -62 115 -38"        # the main menu's "Save the World"
quitButton="-370 -212 -240 -188"      # and its "Quit", left of the others

# Taps keys one after another, each pressed and released while the program
# stands still. What a tap did is for the screen to show: a frame may take
# longer than any pause between two taps, and taps within one frame count
# once.
tap() {  # keys
    for key in "$@"; do
        kill -STOP "$pid"
        xdotool key --delay 0 "$key"
        kill -CONT "$pid"
    done
}
# Taps a key until the screen shows the rectangle changed since an earlier
# screenshot, within screenWait: for a tap the menus may pass over (the frame
# right after the keys took the menus over) and that does no harm when taken
# twice.
tapUntilChanged() {  # key, name, earlier screenshot, rectangle
    local key="$1" name="$2" earlier="$3" until=$((SECONDS + screenWait))
    shift 3
    while [ "$SECONDS" -lt "$until" ]; do
        tap "$key"
        snap "$name" drawn > /dev/null &&
            "$python" -S "$tools/page_check.py" compare "$shots" "$name" "$earlier" changed "$@" \
                > "$shots/$name.txt" && { cat "$shots/$name.txt"; return 0; }
    done
    cat "$shots/$name.txt" 2>/dev/null
    return 1
}

startToMainMenu
startSoloGame
# The net manager was reset as it started; the next reset ends the game.
resets="$(logCount "ContextNetManager::reset(): Reset OK.")"

# The ship flies to the pointer once it has come in, under the boss. The
# boss's wave puts up its progress bar, empty and still while nothing has
# hit it (the stars scroll where it is not yet). Then each tap fires, and the
# share dealt is written on the bar once a shot has reached the boss: unlike
# the weapon's heat, which cools as fast as one tap a frame heats it when the
# frames are long, it only grows. A ship the boss gets meanwhile comes back
# and fires again.
pointAt 0 -150
checkedShot 8-ship-in-play drawn spot $lowerField 0 -150 || fail "the ship did not come in"
checkedStill 9-boss-bar 8-ship-in-play $bossBar || fail "the boss's wave put up no still progress bar"
tapUntilChanged space 9-fired 9-boss-bar $bossBarMiddle || fail "tapped Spaces did not fire"

# The world stands still behind the pause menu: two screenshots alike.
tap Escape
checkedShot 10-paused drawn compare 9-fired changed $menuPanel || fail "a tapped Escape did not open the pause menu"
checkedStill 10-still-paused 10-paused $wholeScreen || fail "the world did not stand still after a tapped Escape"
clickAt 0 0       # Quit game
waitForLog "ContextNetManager::reset(): Reset OK." "$resets"
rest
checkedShot 11-back-at-main-menu drawn back 4-main-menu || fail "the main menu after the game"

# Quit, the one item left of the others, from the greeting under the
# pointer: a tapped Down moves the cursor to the first button, tapped Lefts
# on to Quit (a Left on Quit stays there), and a tapped Enter presses there.
pointAt 0 0
checkedShot 12-pointer-on-greeting drawn compare 11-back-at-main-menu changed -100 18 100 34 ||
    fail "the greeting did not light up under the pointer"
tap Down
checkedShot 13-down drawn compare 12-pointer-on-greeting changed $startButton ||
    fail "a tapped Down did not move the cursor to the first button"
tapUntilChanged Left 14-left 12-pointer-on-greeting $quitButton || fail "tapped Lefts did not move the cursor to Quit"
tap Return
expectCleanExit "tapped keys on Quit"
echo "key taps: ok"
