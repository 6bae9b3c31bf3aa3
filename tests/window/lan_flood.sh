#!/bin/bash
# Two real programs in one LAN game, each on an X server of its own and
# driven with real X events: Ann's computer hosts (her own player plays on
# it) and Bob joins. With every core busy, a flood of CONNECTs that the game
# would take, from many forged sources, hits Ann's game port for a minute:
# nobody leaves the game and both games play on, whatever the system drops
# at the host's socket (its buffer holds a fraction of a second of the
# flood, and a busy machine reads it seldom). The players keep still:
# ships that fly and fire meet the first wave's boss, whose win within the
# minute would end the game for a reason of its own. The run prints what the
# system dropped (RcvbufErrors), the receive buffer Ann's game was granted and
# Ann's processor time a second through the flood and without it, before and
# after (on a busy machine the difference is within the noise: a profile
# tells the cost of a forged CONNECT better).
#   lan_flood.sh program forger shots [per second] [seconds] [sources]
# Run it in a network namespace of its own (tests/tools/in_network_namespace.sh):
# the search is a broadcast and the forger needs a raw socket.
program="$1"
forger="$2"
shots="$3"
perSecond="${4:-3000}"
floodSeconds="${5:-60}"
forgedSources="${6:-1000}"
source "$(dirname "$0")/program_driver.sh"
source "$(dirname "$0")/program_group.sh"

skipOutsideOwnNetworkNamespace
names=(ann bob)
gamePort=23006
# Processor time is measured this long without the flood, then through it.
quietSeconds=10
note() { echo "$SECONDS s: $*"; }

for name in "${names[@]}"; do
    startSecondDisplay "$name" 640x480 || fail "no X server for $name"
done
for name in "${names[@]}"; do
    use "$name"
    startAsPlayer "${name^}"
    rest
    checkedShot "$name-1-main-menu" drawn opened "" - || fail "the main menu"
    openNetworkGames "$name"
done
note "both at the network games page"

# Ann's search finds nobody and her computer becomes the server; Bob finds it.
use ann
chooseGame 50 2
waitForLog "MessageViewer::addMessage(): > Waiting for remote client..."
use bob
chooseGame 50 2
waitForLog "MessageViewer::addMessage(): > Play!"
use ann
waitForLog "MessageViewer::addMessage(): > Play!"
waitForLog "Player 'Bob' joined."
note "both playing"

playSeconds=$((2 * quietSeconds + floodSeconds + 10))
# Every core busy, as on a machine that builds beside the game.
for _ in $(seq "$(nproc)"); do
    timeout "$playSeconds" bash -c 'while :; do :; done' &
    helpers+=($!)
done

# What the system counts for the namespace's UDP sockets.
udpCounter() {  # name in /proc/net/snmp
    awk -v name="$1" '$1 == "Udp:" { if (!header) { for (i = 2; i <= NF; i++) at[$i] = i; header = 1 } else print $at[name] }' /proc/net/snmp
}
# Ann's processor time so far, in clock ticks.
annTicks() {
    use ann
    awk '{ print $14 + $15 }' "/proc/$pid/stat"
}
# Lines that tell of a player gone or a game stopped.
leavings() {  # name
    use "$1"
    echo $(($(logCount "has left the game.") + $(logCount "MessageViewer::addMessage(): > Stop.")))
}

declare -A leftBefore
for name in "${names[@]}"; do leftBefore[$name]="$(leavings "$name")"; done
# Ann's processor ticks over the quiet seconds.
quietTicks() {
    local start
    start="$(annTicks)"
    sleep "$quietSeconds"
    echo $(($(annTicks) - start))
}
quietTicks="$(quietTicks)"
dropsBefore="$(udpCounter RcvbufErrors)"
receivedBefore="$(udpCounter InDatagrams)"
floodStart="$(annTicks)"
note "the flood: $perSecond CONNECTs a second for $floodSeconds s from $forgedSources sources"
"$forger" "$gamePort" "$perSecond" "$floodSeconds" "$forgedSources" > "$data/forger.out" || fail "the forger: $(cat "$data/forger.out")"
floodTicks=$(($(annTicks) - floodStart))
cat "$data/forger.out"
sent="$(awk '{ print $3 }' "$data/forger.out")"
dropped=$(($(udpCounter RcvbufErrors) - dropsBefore))
received=$(($(udpCounter InDatagrams) - receivedBefore))
quietTicks=$((quietTicks + $(quietTicks)))
ticksPerSecond="$(getconf CLK_TCK)"
echo "datagrams dropped by the system during the flood: $dropped (taken by sockets: $received)"
grep -ho "Receive buffer: .*" "$data/ann/Brennock/QZ7/3.79pid/QZ7.log" | tail -1
awk -v quiet="$quietTicks" -v flood="$floodTicks" -v qs="$((2 * quietSeconds))" -v fs="$floodSeconds" \
    -v sent="$sent" -v hz="$ticksPerSecond" 'BEGIN {
        printf "Ann'"'"'s processor time: %.2f s a second without the flood, %.2f s a second with it (%d forged CONNECTs)\n",
               quiet / hz / qs, flood / hz / fs, sent }'

for name in "${names[@]}"; do
    use "$name"
    kill -0 "$pid" 2>/dev/null || fail "the program ended during the flood"
    [ "$(leavings "$name")" -eq "${leftBefore[$name]}" ] || fail "a player left or a game stopped during the flood: $(grep -E "has left the game|> Stop\." "$folder/QZ7.log" | tail -3)"
    shot "$name-2-after-the-flood" any
done
for name in "${names[@]}"; do
    use "$name"
    closeCleanly
done
note "LAN flood: ok"
