#!/bin/bash
# The real program played alone by a scripted pilot, with real X key events
# and the default key bindings (arrows to fly, Space to fire): the language
# and the name are chosen, "Start game" and Next start a solo game, Escape
# skips the story, and the pilot flies left and right firing. Escape pauses
# (the world stands still behind the menu), Escape again resumes (the world
# moves again), the pilot sweeps through the prologue boss's way until the
# ship is lost (the HUD's lives change), the Pause key pauses again and "Quit
# game" ends the game: the main menu is back, and SIGTERM closes the program
# cleanly. The game logs nothing while it is played, so the screenshots are
# the proof: each is checked against an earlier one, rectangle by rectangle
# (page_check.py compare). Screenshots go to the build folder.
program="$1"
shots="$2"
source "$(dirname "$0")/program_driver.sh"

# Rectangles of the screen in design units (left, bottom, right, top), with
# the driver's.
heatGaugeFullEnd="-200 218 -170 233"  # empty while the weapon is hot
heatGaugeCoolEnd="-288 222 -270 230"  # lit while the ship has a weapon
livesNumber="-385 -236 -345 -216"
wholeScreen="-400 -240 400 240"

# A key left down would reach the next program on this display.
releaseKeys() {
    for key in space Up Left Right Pause Escape; do xdotool keyup "$key"; done
}
pilotFail() {
    releaseKeys
    fail "$@"
}

startToMainMenu
clickAt 0 -50     # Start game
rest
checkedShot 5-solo-game drawn opened 4-main-menu 292 || pilotFail "the solo game page"
clickAt 305 -200  # Next
waitForLog "ContextNetManager::ContextNetManager(): Starting net manager for gametype 0, bFriendsGame=0, bDoNotMatch=0"
waitForLog "MessageViewer::addMessage(): > Play!"
waitForLog "Player 'Tester' joined."
# The net manager was reset as it started; the next reset ends the game.
resets="$(logCount "ContextNetManager::reset(): Reset OK.")"
rest
shot 6-story drawn
press Escape
checkedShot 7-playing drawn compare 6-story changed $hudCorner || pilotFail "the game after Escape on the story"

# Left and right with the fire key held: the weapon's heat drains the gauge
# from its full end, while its cool end stays lit (a lost ship takes the
# whole gauge away).
xdotool keydown space
holdKeys 1.2 Right
holdKeys 1.2 Left
checkedShot 8-firing drawn compare 7-playing changed $heatGaugeFullEnd unchanged $heatGaugeCoolEnd ||
    pilotFail "the heat gauge while firing"
xdotool keyup space

# Escape pauses: the menu stands over the world, which stands still.
press Escape
checkedShot 9-paused drawn compare 8-firing changed $menuPanel || pilotFail "the pause menu"
checkedStill 10-still-paused 9-paused $wholeScreen || pilotFail "the world standing still"
# Escape again resumes: a click would also steer the ship to the pointer.
press Escape
checkedShot 11-resumed drawn compare 10-still-paused changed $menuPanel || pilotFail "the game after Resume"
checkedShot 12-moving drawn compare 11-resumed changed $wholeScreen || pilotFail "the world moving again"

# The prologue's boss roams the upper half of the screen, dropping eggs: the
# pilot flies a little up and sweeps from side to side there without firing
# (the boss lives on) until the boss or an egg gets the ship and the HUD's
# lives number changes (lives only fall in the prologue).
holdKeys 0.4 Up
( while true; do holdKeys 1.5 Left; holdKeys 1.5 Right; done ) &
sweeper=$!
# A quick machine loses one in well under a minute of sweeping.
lifeWait=180
awaitLifeLost() {
    local until=$((SECONDS + lifeWait))
    while [ "$SECONDS" -lt "$until" ]; do
        snap 13-life-lost drawn > /dev/null || continue
        "$python" -S "$tools/page_check.py" compare "$shots" 13-life-lost 7-playing changed $livesNumber && return 0
    done
    return 1
}
awaitLifeLost
lost=$?
kill "$sweeper"
wait "$sweeper" 2>/dev/null
releaseKeys
[ "$lost" -eq 0 ] || fail "no life lost within $lifeWait s in the boss's way: the lives number stayed"

# The Pause key pauses too; "Quit game" ends the game for good.
press Pause
checkedShot 14-paused-again drawn compare 13-life-lost changed $menuPanel || pilotFail "the pause menu again"
# Its buttons take a click once it has come in.
checkedStill 14-paused-in 14-paused-again $menuPanel || pilotFail "the pause menu coming in"
clickAt 0 0       # Quit game
waitForLog "MessageViewer::addMessage(): > User requested exit."
waitForLog "MessageViewer::addMessage(): > Stop."
waitForLog "ContextNetManager::reset(): Reset OK." "$resets"
rest
checkedShot 15-back-at-main-menu drawn back 4-main-menu || fail "the main menu after the game"

closeCleanly
echo "solo pilot: ok"
