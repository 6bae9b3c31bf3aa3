#!/bin/bash
# The real program from the main menu into a game alone: "Start game", then
# Next on the solo game page starts the network manager for a game on this
# computer, which reaches "Play!"; the client's emergency exit (Ctrl+Alt+X,
# read from the engine's keyboard) ends the game and the main menu is back.
# SIGTERM then closes the program cleanly. Screenshots go to the build folder.
program="$1"
shots="$2"
source "$(dirname "$0")/program_driver.sh"
startToMainMenu
clickAt 0 -50     # Start game
rest
checkedShot 5-solo-game drawn opened 4-main-menu 292 || fail "the solo game page"
clickAt 305 -200  # Next
waitForLog "ContextNetManager::ContextNetManager(): Starting net manager for gametype 0, bFriendsGame=0, bDoNotMatch=0"
waitForLog "MessageViewer::addMessage(): > Waiting for our local client to connect..."
waitForLog "MessageViewer::addMessage(): > Play!"
waitForLog "Player 'Tester' joined."
# The game opens on its story, over the world.
shot 6-playing drawn
pressUntilLogged "MessageViewer::addMessage(): > Emergency exit requested." ctrl alt x
waitForLog "MessageViewer::addMessage(): > Stop."
waitForLog "ContextNetManager::reset(): Reset OK."
rest
checkedShot 7-back-at-main-menu drawn back 4-main-menu || fail "the main menu after the game"
closeCleanly
echo "solo game to play: ok"
