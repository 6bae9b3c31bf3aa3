#!/bin/bash
# Four real programs in one LAN game, each on an X server of its own and
# driven with real X events: Ann, Bob, Cat and Dan open "Network Game
# Options" and pick "Local network"; Ann's search finds nobody and her
# computer becomes the server, the three others find it and join. Then all
# four fly left and right, firing, and every program writes the world check
# at the start of each wave and of a game over (QZ7_WORLD_CHECK=1): for every
# such place all four reached, every line is the same (Ann's computer writes
# its server's and its own client's), and they reach at least two together. Then all close
# cleanly on SIGTERM.
#   clean: the loopback as it is.
#   bad:   every connection of every program loses 30 % of what it receives
#          and delays the rest by 200 +- 100 ms (QZ7_SIMULATED_LINE).
# Run it in a network namespace of its own (tests/tools/in_network_namespace.sh):
# the search is a broadcast. Screenshots go to the build folder.
program="$1"
shots="$2"
line="$3"
source "$(dirname "$0")/program_driver.sh"
source "$(dirname "$0")/program_group.sh"

skipOutsideOwnNetworkNamespace
case "$line" in
    clean) ;;
    bad) export QZ7_SIMULATED_LINE="0.3,0.1,0.2" ;;
    *) echo "usage: lan_four.sh program shots clean|bad"; exit 2 ;;
esac
export QZ7_WORLD_CHECK=1
names=(ann bob cat dan)
# How long the players may fly before at least two places must have been
# checked: a quick machine gets there in a few minutes, a busy one takes
# several times as long.
playSeconds=720
screenSize=640x480
# Progress with the seconds since the start, for the run's timing.
note() { echo "$SECONDS s: $*"; }

# Four full-screen games drawn in software are heavy: each has a small
# screen of its own (the test's display only tells that there may be X).
for name in "${names[@]}"; do
    startSecondDisplay "$name" "$screenSize" || fail "no X server for $name"
done
note "four X servers"

for name in "${names[@]}"; do
    use "$name"
    startAsPlayer "${name^}"
    rest
    checkedShot "$name-1-main-menu" drawn opened "" - || fail "the main menu"
    note "$name at the main menu"
done

for name in "${names[@]}"; do
    use "$name"
    openNetworkGames "$name"
done
# A line's count in Ann's log, whichever program the driver is using.
annCount() { (folder="$data/ann/Brennock/QZ7/3.79pid"; logCount "$1"); }
# A search that hears no answer in time (every answer lost on a bad line)
# makes that computer a server, which Ann's port refuses, and stops: the
# player tries again, up to three times. False when Ann's game has stopped
# (its count of stops passes the one given) before this player's began
# (its count of plays passes the one given).
playOrTryAgain() {  # Ann's count of stops before, this player's count of plays before
    local stops plays="$2"
    for _ in 1 2 3; do
        stops="$(logCount "MessageViewer::addMessage(): > Stop.")"
        local until=$((SECONDS + logWait))
        while [ "$SECONDS" -lt "$until" ]; do
            [ "$(logCount "MessageViewer::addMessage(): > Play!")" -gt "$plays" ] && return 0
            [ "$(logCount "MessageViewer::addMessage(): > Stop.")" -gt "$stops" ] && break
            [ "$(annCount "MessageViewer::addMessage(): > Stop.")" -gt "$1" ] && return 1
            kill -0 "$pid" 2>/dev/null || fail "the program ended while joining"
            sleep 0.1
        done
        [ "$(logCount "MessageViewer::addMessage(): > Stop.")" -gt "$stops" ] || fail "never logged: > Play!"
        note "$current tries again"
        clickAt 0 -200   # Try again
        rest
    done
    fail "three searches found no game"
}
# One try at gathering the four: Ann's search finds nobody and her computer
# becomes the server; the others join at once, before the first wave starts.
# False when Ann's game stopped before it began: on a bad line her own
# client's knocks and her server's answers may all be lost within the time
# her game gives them, as for any other player.
gather() {
    local annStops annPlays name servers waits
    use ann
    for name in "${names[@]}"; do
        joinedBefore[$name]="$(logCount "Player '${name^}' joined.")"
    done
    annStops="$(logCount "MessageViewer::addMessage(): > Stop.")"
    annPlays="$(logCount "MessageViewer::addMessage(): > Play!")"
    servers="$(logCount "MessageViewer::addMessage(): > No replies. Creating server...")"
    waits="$(logCount "MessageViewer::addMessage(): > Waiting for remote client...")"
    chooseGame 50 2
    # Nobody answers Ann's search: her computer becomes the server.
    waitForLog "MessageViewer::addMessage(): > No replies. Creating server..." "$servers"
    waitForLog "MessageViewer::addMessage(): > Waiting for remote client..." "$waits"
    local -A plays
    for name in bob cat dan; do
        use "$name"
        plays[$name]="$(logCount "MessageViewer::addMessage(): > Play!")"
        chooseGame 50 2
    done
    for name in bob cat dan; do
        use "$name"
        playOrTryAgain "$annStops" "${plays[$name]}" || return 1
    done
    use ann
    local until=$((SECONDS + logWait))
    while [ "$SECONDS" -lt "$until" ]; do
        [ "$(logCount "MessageViewer::addMessage(): > Play!")" -gt "$annPlays" ] && return 0
        [ "$(logCount "MessageViewer::addMessage(): > Stop.")" -gt "$annStops" ] && return 1
        sleep 0.1
    done
    fail "Ann's game never began"
}
# Every player cancels the game that did not begin, which leads back to the
# main menu (it saves as it comes back to the top; its picture may have
# changed with the game played), and opens the network games page again.
cancelAll() {
    local name saves
    for name in "${names[@]}"; do
        use "$name"
        saves="$(logCount "Global::saveUserData(): Saving.")"
        clickAt -320 -200   # Cancel
        waitForLog "Global::saveUserData(): Saving." "$saves"
        rest
        openNetworkGames "$name"
    done
}
declare -A joinedBefore
gathered=""
for round in 1 2 3; do
    gather && { gathered=1; break; }
    note "Ann's game stopped before it began (try $round of 3): all start again"
    cancelAll
done
[ -n "$gathered" ] || fail "Ann's game stopped before it began three times"
use ann
for name in "${names[@]}"; do
    waitForLog "Player '${name^}' joined." "${joinedBefore[$name]}"
done
note "all four playing"

# --- flying and firing ----------------------------------------------------------
# Each program's keys on its own display: left and right in turn, fire
# held, and let go at each turn, so that each press also skips a story scene.
fly() {  # display, seconds
    local end=$((SECONDS + $2))
    export DISPLAY="$1"
    while [ "$SECONDS" -lt "$end" ]; do
        xdotool keydown space keydown Left
        sleep 0.7
        xdotool keyup Left keydown Right
        sleep 0.7
        xdotool keyup Right keyup space
    done
}
for name in "${names[@]}"; do
    fly "${displays[$name]}" "$playSeconds" &
    helpers+=($!)
done

# The world check's lines of a program, from "World check: " on.
checks() {  # name
    grep -o "World check: .*" "$data/$1/Brennock/QZ7/3.79pid/QZ7.log" 2>/dev/null
}
# The places of the stream ("wave 3", "game over") every program has checked,
# one a line.
placesOfAll() {
    local name
    for name in "${names[@]}"; do
        checks "$name" | sed 's/^World check: \([^,]*\),.*/\1/' | sort -u
    done | sort | uniq -c | awk -v all="${#names[@]}" '$1 == all { $1 = ""; print substr($0, 2) }'
}
# Every program's lines of every place all have checked are one line.
compareChecks() {
    local place lines
    while read -r place; do
        [ -n "$place" ] || continue
        lines="$(for name in "${names[@]}"; do checks "$name"; done | grep "^World check: $place," | sort -u)"
        if [ "$(echo "$lines" | wc -l)" -ne 1 ]; then
            echo "the worlds differ at $place:"
            for name in "${names[@]}"; do checks "$name" | grep "^World check: $place," | sed "s/^/  $name: /"; done
            return 1
        fi
    done <<< "$(placesOfAll)"
}

# The boss of the first wave may win: the start of the game over is checked
# as a wave's start is.
common=0
deadline=$((SECONDS + playSeconds))
while [ "$SECONDS" -lt "$deadline" ]; do
    for name in "${names[@]}"; do
        use "$name"
        kill -0 "$pid" 2>/dev/null || fail "the program ended during the game"
    done
    compareChecks || fail "world check"
    common="$(placesOfAll | grep -c .)"
    [ "$common" -ge 2 ] && break
    sleep 1
done
note "places checked together: $common"
[ "$common" -ge 2 ] || fail "the four programs checked $common places together in $playSeconds s; two were expected"
for name in ann dan; do
    use "$name"
    shot "$name-2-playing" any
done
echo "places checked by all four:" $(placesOfAll | paste -sd ';')
for name in "${names[@]}"; do
    echo "--- $name:"
    checks "$name"
done

# All close through their normal close path.
for name in "${names[@]}"; do
    use "$name"
    closeCleanly
done
note "LAN of four ($line line): ok"
