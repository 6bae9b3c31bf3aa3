#!/bin/bash
# Two real programs in one network game, each on an X server of its own and
# driven through the menus with real X events: Ann and Bob open "Network Game
# Options" on the main menu and pick the same game, and both logs reach
# "> Play!". Bob pauses, and Ann's pause menu shows Bob's pointer where
# Bob's mouse points. Then both are closed with SIGTERM and end cleanly.
#   lan:      "Local network". Ann's search finds nobody and her computer
#             becomes the server; Bob's search finds it. Run it in a network
#             namespace of its own (tests/tools/in_network_namespace.sh): the
#             search is a broadcast.
#   internet: "Internet game" through the master-server double
#             (tools/master_server_double.py). Each player first runs the
#             network wizard's connection test against the web service
#             double (tools/web_service_double.py), which tells the master
#             server's address; the first player registered hosts.
#   anyway:   "Internet game" as above, but Ann waits alone: no match comes
#             within ten seconds, she clicks "Start anyway" and plays on
#             her own; Bob, registering later, is matched with her game and
#             joins it.
#   stall:    the LAN game, then Ann's program is stopped for six seconds
#             (SIGSTOP, as a swap storm or a starved machine stops it) and let
#             go: her own player, who reaches her server inside the program,
#             keeps his place and her game goes on; Bob, whom nothing reached
#             for longer than the time-out, may leave.
# Screenshots of both go to the build folder.
program="$1"
shots="$2"
game="$3"
source "$(dirname "$0")/program_driver.sh"
source "$(dirname "$0")/program_group.sh"

{ [ "$game" = lan ] || [ "$game" = stall ]; } && skipOutsideOwnNetworkNamespace

# --- two programs -------------------------------------------------------------
displays[ann]="$DISPLAY"
startSecondDisplay bob || fail "no second X server"

# --- the doubles of the outside services ---------------------------------------------
configuration=""
internet=""
{ [ "$game" = internet ] || [ "$game" = anyway ]; } && internet=1
if [ -n "$internet" ]; then
    python3 "$doubles/master_server_double.py" --port-file "$data/master.port" --lifetime "$doubleLifetime" \
        > "$data/master.out" 2>&1 &
    helpers+=($!)
    masterPort="$(waitForFile "$data/master.port")" || fail "the master server double did not start"
    startWebServiceDouble "127.0.0.1:$masterPort"
    helpers+=("$webPid")
    configuration="webServiceHost=$webHost\r\n"
fi

# The network wizard's connection test tells the master server's address:
# Options, Network Wizard, Next; then Cancel and back to the main menu.
# Each page is waited for on the screen (page_check.py) before the next click.
learnTheMasterServer() {  # name
    clickAt 0 -150      # Options...
    rest
    checkedShot "$1-2-options" drawn opened "$1-1-main-menu" 141 || fail "the options page"
    clickAt 257 -200    # Network Wizard
    rest
    checkedShot "$1-3-network-wizard" drawn opened "$1-2-options" 302 || fail "the network wizard"
    runConnectionTest
    waitForLog "MessageViewer::addMessage(): > Done."
    grep -qF "> Welcome to the test service." "$folder/QZ7.log" || fail "the service's message was not shown"
    grep -qF "> Connection test was successful." "$folder/QZ7.log" || fail "the connection test failed"
    shot "$1-4-connection-tested" drawn
    clickAt -305 -200   # Cancel: the options page
    rest
    checkedShot "$1-5-options-again" drawn back "$1-2-options" || fail "back at the options page"
    local before
    before="$(logCount "Global::saveUserData(): Saving.")"
    press Escape        # the main menu
    waitForLog "Global::saveUserData(): Saving." "$before"
}
for name in ann bob; do
    use "$name"
    startAsPlayer "${name^}" "$configuration"
    rest
    checkedShot "$name-1-main-menu" drawn opened "" - || fail "the main menu"
    [ -n "$internet" ] && learnTheMasterServer "$name"
done

if [ "$game" = lan ] || [ "$game" = stall ]; then
    use ann
    startTheGame ann 50 2
    # Nobody answers Ann's search: her computer becomes the server.
    waitForLog "MessageViewer::addMessage(): > No replies. Creating server..."
    waitForLog "MessageViewer::addMessage(): > Waiting for remote client..."
    shot ann-7-hosting drawn
    use bob
    startTheGame bob 50 2
elif [ "$game" = anyway ]; then
    use ann
    startTheGame ann 0 3
    waitForLog "MessageViewer::addMessage(): > Waiting for match..."
    # Nobody else is registered: the wait runs out and she starts anyway.
    waitForLog "MessageViewer::addMessage(): > or start playing anyway and be joined later."
    rest
    shot ann-7-no-suitable-games drawn
    clickAt 0 -200      # Start anyway
    waitForLog "MessageViewer::addMessage(): > Play!"
    waitForLog "Player 'Ann' joined."
    grep -qF "> Waiting for remote client..." "$folder/QZ7.log" && fail "the host waited for a remote client"
    shot ann-8-playing-alone any
    # Her game tells the master server that it has room.
    hostingLine="^hosting 127.0.0.1:[0-9]* players=1 max=4$"
    deadline=$((SECONDS + logWait))
    until grep -q "$hostingLine" "$data/master.out"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the master server never heard of Ann's game"
        sleep 0.1
    done
    use bob
    startTheGame bob 0 3
    waitForLog "MessageViewer::addMessage(): > Game is hosted remotely."
    waitForLog "MessageViewer::addMessage(): > Play!"
    shot bob-8-playing any
    use ann
    waitForLog "ContextNetManager::sendProbe(): Sent probe to 127.0.0.1:"
    waitForLog "Player 'Bob' joined."
    for name in ann bob; do
        use "$name"
        closeCleanly
    done
    grep -q "^matched 127.0.0.1:[0-9]* (host) with 127.0.0.1:[0-9]*$" "$data/master.out" ||
        fail "the master server matched nobody"
    echo "network pair ($game): ok"
    exit 0
else
    use ann
    startTheGame ann 0 3
    waitForLog "MessageViewer::addMessage(): > Successful registration!"
    waitForLog "MessageViewer::addMessage(): > Waiting for match..."
    shot ann-7-waiting-for-match drawn
    use bob
    startTheGame bob 0 3
    waitForLog "MessageViewer::addMessage(): > Game is hosted remotely."
fi
waitForLog "MessageViewer::addMessage(): > Play!"
shot bob-8-playing any
use ann
[ "$game" = internet ] && waitForLog "MessageViewer::addMessage(): > Game will be hosted on this computer."
waitForLog "MessageViewer::addMessage(): > Play!"
shot ann-8-playing any
# Ann hosts: both players are in her world.
waitForLog "Player 'Ann' joined."
waitForLog "Player 'Bob' joined."

if [ "$game" = stall ]; then
    use bob
    bobLeft="$(logCount "MessageViewer::addMessage(): > Disconnected from server.")"
    use ann
    kill -STOP "$pid"
    sleep 6
    kill -CONT "$pid"
    # Bob heard nothing for six seconds: his game ends, and Ann's server
    # then hears nothing of him either.
    use bob
    waitForLog "MessageViewer::addMessage(): > Disconnected from server." "$bobLeft"
    use ann
    waitForLog "MessageViewer::addMessage(): > Player 'Bob' has left the game."
    for gone in "Player 'Ann' has left the game." "> Disconnected from server." "> Stop." "SERVER stop"; do
        grep -qF "$gone" "$folder/QZ7.log" && fail "Ann's game after the stall: $gone"
    done
    # Her game still runs and answers her: Escape skips the story she was
    # in, or pauses her play.
    shot ann-9-after-the-stall drawn
    press Escape
    checkedShot ann-10-escape-after-the-stall drawn compare ann-9-after-the-stall changed $menuPanel ||
        fail "Ann's game did not answer after the stall"
    closeCleanly
    echo "network pair (stall): ok"
    exit 0
fi

# A pointer's white arrow fills less of a patch than a ship's hull, each star
# a few pixels of it.
pointerShare=0.03
# Bob skips the story on both screens, then pauses the game: the pause menu
# stands over Ann's screen, and there Ann sees Bob's pointer where Bob's
# mouse points (its arrow's tip at the point, the arrow below and right of
# it), left of the panel and then right of it; his ship, which his mouse
# steers, stays where it stood when the game was paused. Ann's own pointer rests in
# her bottom left corner.
use ann
rest
shot ann-9-story drawn
use bob
press Escape
pointAt 0 -180      # Bob's ship to the bottom middle, away from where he will point
use ann
checkedShot ann-10-playing drawn compare ann-9-story changed $hudCorner || fail "the game after Escape on the story"
use bob
press Escape
use ann
checkedShot ann-11-paused drawn compare ann-10-playing changed $menuPanel || fail "the pause menu on Ann's screen"
use bob
pointAt -280 50
use ann
# The arrow's white stands about 7 units right of its tip and 13 below it.
checkedShot ann-12-bobs-pointer-left any spot -360 -30 -200 130 -273 37 $pointerShare || fail "Bob's pointer on Ann's screen"
use bob
pointAt 260 -50
use ann
checkedShot ann-13-bobs-pointer-right any spot 180 -130 340 30 267 -63 $pointerShare || fail "Bob's pointer moved on Ann's screen"

# Bob leaves while his pause holds the game: the pause goes with him, and
# Ann is told that he left and plays on, the pause menu gone from her screen.
# Both close through their normal close path.
use bob
closeCleanly
use ann
waitForLog "MessageViewer::addMessage(): > Player 'Bob' has left the game."
checkedShot ann-14-bob-left drawn compare ann-13-bobs-pointer-right changed $menuPanel ||
    fail "the pause stayed on Ann's screen after Bob left"
closeCleanly
if [ "$game" = internet ]; then
    grep -q "^matched 127.0.0.1:[0-9]* (host) with 127.0.0.1:[0-9]*$" "$data/master.out" ||
        fail "the master server matched nobody"
fi
echo "network pair ($game): ok"
