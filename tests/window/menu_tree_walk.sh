#!/bin/bash
# The real program's whole menu tree, walked with real X events: from the
# main menu into every page it reaches and back out, page by page, with a
# screenshot of each left in the build folder. Each page is checked on its
# screenshot (page_check.py): drawn, a page of its own on top (its title
# band unlike the page it was opened from and unlike the pages opened
# beside it), the expected page (its title's width), and, once left, the
# page it was opened from back on top; a pop-up (the key capture, the career
# panel) is checked over its page. Each screenshot is taken as soon as the
# screen passes its check, not after a guessed wait. The network wizard runs
# through all its pages, its connection test against the web service double.
# The walk ends with the change of language, which restarts the game at the
# language selection, and Quit. The screens behind the network games page
# (a game through the network manager) are the network programs' tests.
program="$1"
shots="$2"
source "$(dirname "$0")/program_driver.sh"
# The network wizard's connection test asks the web service double, whose
# reply names a master server nobody plays here.
startWebServiceDouble 127.0.0.1:9
# English from the start: the language is not asked for.
printf '[Kiv]\r\ndefaultLanguage=0\r\nwebServiceHost=%s\r\n' "$webHost" > "$folder/QZ7.cfg"

# Opens a page with a click at a design point of the page on top, checks it
# and leaves its screenshot as <name>.png. The checker keeps each page's title
# band beside it for the comparisons.
open() {  # name, x, y, parent name, title width in design units or "-" for none
    clickAt "$2" "$3"
    rest
    checkedShot "$1" "${look:-drawn}" opened "$4" "$5" || fail "page $1"
}
# Leaves the page on top with Escape and checks that the parent is back.
leave() {  # name, parent name
    rest
    press Escape
    checkedShot "$1-left" drawn back "$2" || fail "leaving $1"
}
visit() {  # name, x, y, parent name, title width
    open "$@"
    leave "$1" "$4"
}

# The wizard's connection test (in full screen: its box for a window is
# unticked), from its first page on top.
testConnection() {
    local done
    done="$(logCount "MessageViewer::addMessage(): > Done.")"
    clickAt 305 -150
    runConnectionTest
    waitForLog "MessageViewer::addMessage(): > Done." "$done"
    rest
    checkedShot network-wizard-tested drawn back network-wizard || fail "connection test"
}
# The speed test is the game's own verdict on the machine: below 20 frames a
# second it says the computer is too slow for network games and keeps Next
# disabled. A busy machine may fail it for a while, so the walk runs it again,
# a few times at most, as a player would: Cancel, which ends the wizard, then
# the wizard anew.
speedTests=4
speedTestPasses() {
    local try before passed
    for try in $(seq "$speedTests"); do
        if [ "$try" -gt 1 ]; then
            leave speed-test options
            open network-wizard 257 -200 options 302
        fi
        testConnection
        before="$(logCount "MessageViewer::addMessage(): > Average frames per second:")"
        passed="$(logCount "MessageViewer::addMessage(): > Success.")"
        open speed-test 305 -200 network-wizard 211
        waitForLog "MessageViewer::addMessage(): > Average frames per second:" "$before"
        if [ "$(logCount "MessageViewer::addMessage(): > Success.")" -gt "$passed" ]; then
            rest
            shot speed-test-passed drawn
            return 0
        fi
        echo "speed test $try of $speedTests: $(grep -F "Average frames per second:" "$folder/QZ7.log" | tail -n 1 | sed 's/.*> //')"
    done
    return 1
}
# The machine stayed too busy for the speed test: its refusal is walked
# instead, Next disabled (a click on it leaves the page as it was), and the
# wizard is cancelled. The walk goes on through the rest of the tree, but
# does not pass: it ends skipped, for the network configuration and the
# country selection were not walked here. The headless walk of the wizard
# (NetworkWizardWalkTest), whose speed test measures the program's own
# frames on its manual clock, walks them on any machine.
notWalked=""
speedTestRefused() {
    grep -qF "MessageViewer::addMessage(): > Your computer isn't fast enough to support network games." \
        "$folder/QZ7.log" || fail "the speed test neither passed nor said why"
    rest
    shot speed-test-refused drawn
    clickAt 305 -200
    rest
    checkedShot speed-test-next-clicked drawn back speed-test || fail "Next went on from a failed speed test"
    leave speed-test options
    notWalked="the machine was too busy for the game's speed test $speedTests times: the network configuration and the country selection were not walked"
    echo "$notWalked"
}

startProgram
waitForLog "Global initialization complete"
findWindow
skipStartupScreens
waitForLog "Global::saveUserData(): Saving."
before="$(logCount "Global::saveUserData(): Saving.")"
xdotool type --delay 100 "Walker"
xdotool key Return
waitForLog "Changing profile to 'Walker'"
# The main menu saves as it comes back to the top.
waitForLog "Global::saveUserData(): Saving." "$before"
rest
checkedShot main-menu drawn opened "" - || fail "main menu"

saves() { logCount "Global::saveUserData(): Saving."; }
# The main menu saves every time it comes back to the top.
backToMainMenu() {  # the page left
    local before
    before="$(saves)"
    leave "$1" main-menu
    waitForLog "Global::saveUserData(): Saving." "$before"
}

# Start game: the solo game page, and the three career pages in its panel.
open solo-game 0 -50 main-menu 292
clickAt 225 89   # the career panel opens
rest
checkedShot solo-game-career drawn popup solo-game || fail "the career panel"
visit career-medals 225 25 solo-game 272
visit career-statistics 225 -25 solo-game 316
visit career-unlockables 225 -75 solo-game 342
backToMainMenu solo-game

# The hall of fame and its options.
open hall-of-fame 0 -100 main-menu 243
visit high-score-options 257 -200 hall-of-fame 406
backToMainMenu hall-of-fame

# Options and everything under it.
open options 0 -150 main-menu 141
visit gameplay 0 100 options 183
open controls 0 50 options 153
visit touch-options 0 100 controls 255
visit keyboard-options 0 50 controls 175
open player-controls-1 0 0 controls 246
# A click on "Move up" waits for a key; Escape leaves the binding as it was.
clickAt 0 100
rest
checkedShot key-capture drawn popup player-controls-1 || fail "page key-capture"
leave key-capture player-controls-1
leave player-controls-1 controls
visit player-controls-2 0 -50 controls 329
leave controls options
open graphics 0 0 options 161
visit display-options 257 -200 graphics 345
leave graphics options
visit sound 0 -50 options 111
visit help 0 -100 options 80
open network-wizard 257 -200 options 302
visit network-wizard-help 0 -200 network-wizard 80
# The wizard's pages one after the other: the connection test, the speed
# test, the network configuration and the country selection, whose Finish
# ends the wizard.
if speedTestPasses; then
    open network-configuration 305 -200 speed-test 431
    open country-selection 305 -200 network-configuration -
    # A click on the map moves the pin there, away from the "not specified"
    # point, which enables Finish; Finish ends the wizard.
    clickAt 150 60
    rest
    shot country-selection-pinned drawn
    # A click a busy game loses leaves the page on top: Finish is clicked again
    # while the page with its pin stays (there, on the options page, stands the
    # network wizard's button).
    finished=""
    for _ in 1 2 3; do
        clickAt 305 -200
        rest
        checkedShot country-selection-finished drawn back options && { finished=1; break; }
        snap country-selection-still drawn > /dev/null &&
            "$python" -S "$tools/page_check.py" compare "$shots" country-selection-still country-selection-pinned \
                unchanged -200 -100 200 100 || break
    done
    [ -n "$finished" ] || fail "Finish"
else
    speedTestRefused
fi
backToMainMenu options

# The network games, each of which starts a game through the network manager.
open network-games 257 -200 main-menu 440
backToMainMenu network-games

# The credits: a few lines rising on black.
look=sparse open credits 0 -200 main-menu -
backToMainMenu credits

# The players, from the greeting, and a new player's name.
open players 0 17 main-menu -
# The name entry's panel covers the players' panel, both of the same dark
# glass, so the screen's brightness hardly changes: its OK button, where the
# players' panel is plain, tells it is there.
clickAt -170 -128
rest
checkedShot new-player drawn compare players changed -80 -104 80 -56 || fail "page new-player"
leave new-player players
backToMainMenu players

# The change of language restarts the game at the language selection.
clickAt 0 -150
rest
checkedShot options-again drawn back options || fail "options again"
# The engine starts anew and asks for the language; the run's log goes on,
# so each line waited for is one more than the first engine wrote.
asked=$(logCount "Loader::loadStuff(): Multilanguage mode (-1).")
started=$(logCount "Global initialization complete")
saves=$(logCount "Global::saveUserData(): Saving.")
clickAt 0 -150
waitForLog "Loader::loadStuff(): Multilanguage mode (-1)." "$asked"
shot language-selection navy
# The new engine takes its first clicks only once its screen is up: the click
# waits for the flag under the pointer to light up, as at the first start.
pointAt -100 100   # English
checkedShot english-lit-after-restart navy compare language-selection changed -146 118 -56 133 ||
    fail "the English flag did not light up under the pointer after the restart"
xdotool click 1
waitForLog "Global initialization complete" "$started"
skipStartupScreens "$saves"
rest
checkedShot main-menu-after-restart drawn back main-menu || fail "main menu after the restart"

clickAt -305 -200   # Quit
expectCleanExit Quit
if [ -n "$notWalked" ]; then
    echo "SKIPPED: $notWalked"
    exit 77
fi
echo "menu tree walk: ok"
