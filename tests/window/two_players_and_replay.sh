#!/bin/bash
# The real program's other games on one computer, from the main menu's
# "Network Game Options": "Two players" starts a game of type 1 that reaches
# "> Play!" and ends with the emergency exit (Ctrl+Alt+X) back at the main
# menu; "Replay" starts the playback of the recorded game (type 4), the
# two players' game just ended as the first player saw it, which stops at
# the recording's end, and its Cancel leads back to the main menu. SIGTERM then closes the program cleanly. Screenshots go to the build
# folder.
program="$1"
shots="$2"
source "$(dirname "$0")/program_driver.sh"
startAsPlayer Tess
saves() { logCount "Global::saveUserData(): Saving."; }
rest
checkedShot 0-main-menu drawn opened "" - || fail "the main menu"

# Each page is waited for on the screen (page_check.py) before the next click.
clickAt 257 -200  # Network Game Options
rest
checkedShot 1-network-games drawn opened 0-main-menu 440 || fail "the network games page"
clickAt 0 100     # Two players
waitForLog "ContextNetManager::ContextNetManager(): Starting net manager for gametype 1, bFriendsGame=0, bDoNotMatch=0"
waitForLog "MessageViewer::addMessage(): > Play!"
waitForLog "Player 'Tess' joined."
shot 2-two-players any
before="$(saves)"
pressUntilLogged "MessageViewer::addMessage(): > Emergency exit requested." ctrl alt x
waitForLog "ContextNetManager::reset(): Reset OK."
waitForLog "Global::saveUserData(): Saving." "$before"
rest
checkedShot 3-back-at-main-menu drawn back 0-main-menu || fail "the main menu after the game"

clickAt 257 -200  # Network Game Options
rest
checkedShot 4-network-games-again drawn back 1-network-games || fail "the network games page again"
clickAt 0 -100    # Replay
waitForLog "ContextNetManager::ContextNetManager(): Starting net manager for gametype 4, bFriendsGame=0, bDoNotMatch=0"
waitForLog "MessageViewer::addMessage(): > Stop."
shot 5-replay-stopped drawn
before="$(saves)"
# Cancel, and again while the main menu has not come back: the replay's last
# picture can stay a while after "> Stop." is logged, and a click before the
# stopped page (Cancel, Try again) has come up is lost. A click there on the
# main menu would quit, so it is repeated only while the screen does not show
# the main menu, a few seconds after the last.
until=$((SECONDS + logWait))
while [ "$SECONDS" -lt "$until" ]; do
    clickAt -305 -200  # Cancel
    for _ in $(seq 50); do
        [ "$(saves)" -gt "$before" ] && break 2
        sleep 0.1
    done
    snap 5-replay-cancelled any &&
        "$python" -S "$tools/page_check.py" back "$shots" 5-replay-cancelled 0-main-menu && break
done
waitForLog "Global::saveUserData(): Saving." "$before"
rest
checkedShot 6-main-menu-again drawn back 0-main-menu || fail "the main menu after the replay"

closeCleanly
echo "two players and replay: ok"
