# Sourced after program_driver.sh by the runs of several real programs side
# by side, each on an X server of its own. The driver's helpers act on the
# current program: its data folder, display, process and window; "use name"
# makes another one current, each keeping its own.
declare -A pids windows displays
# A LAN game's search is a broadcast: such a run goes on only in a network
# namespace of its own (tests/tools/in_network_namespace.sh), and elsewhere
# skips itself.
skipOutsideOwnNetworkNamespace() {
    if [ "${QZ7_NETNS:-}" != 1 ]; then
        echo "skipped: the LAN search broadcasts; run it through tests/tools/in_network_namespace.sh"
        exit 77
    fi
}
current=""
helpers=()  # what the run started beside the programs: X servers, doubles, drivers
use() {  # name
    if [ -n "$current" ]; then pids[$current]="$pid"; windows[$current]="$window"; fi
    current="$1"
    export XDG_DATA_HOME="$data/$1" DISPLAY="${displays[$1]}"
    folder="$XDG_DATA_HOME/Brennock/QZ7/3.79pid"
    mkdir -p "$folder"
    pid="${pids[$1]:-}"
    window="${windows[$1]:-}"
}
# Everything this run started ends: asked first, killed after ten seconds.
stopAll() {
    local p left
    [ -n "$current" ] && pids[$current]="$pid"
    for p in "${pids[@]}" "${helpers[@]}"; do
        [ -n "$p" ] && kill "$p" 2>/dev/null
    done
    for _ in $(seq 100); do
        left=""
        for p in "${pids[@]}" "${helpers[@]}"; do
            [ -n "$p" ] && kill -0 "$p" 2>/dev/null && left=1
        done
        [ -z "$left" ] && break
        sleep 0.1
    done
    for p in "${pids[@]}" "${helpers[@]}"; do
        [ -n "$p" ] && { kill -KILL "$p" 2>/dev/null; wait "$p" 2>/dev/null; }
    done
    pids=()
    helpers=()
}
fail() {
    echo "FAILED ($current): $*"
    for name in "${!displays[@]}"; do
        echo "--- $name's log, last lines (the whole beside the screenshots):"
        tail -15 "$data/$name/Brennock/QZ7/3.79pid/QZ7.log" 2>/dev/null
        cp "$data/$name/Brennock/QZ7/3.79pid/QZ7.log" "$shots/$name.log" 2>/dev/null
    done
    [ -f "$data/master.out" ] && { echo "--- master server double:"; tail -20 "$data/master.out"; }
    stopAll
    exit 1
}
trap 'stopAll; rm -rf "$data"' EXIT

# A further X server beside the one the test was given (its own, from
# tests/tools/with_own_display.sh); it becomes that program's display.
source "$(dirname "${BASH_SOURCE[0]}")/../tools/with_own_display.sh"
startSecondDisplay() {  # name, screen size (1024x768 when not given)
    startOwnDisplay "$data/xvfb.out" "${2:-}" || return 1
    helpers+=("$ownDisplayPid")
    displays[$1]="$ownDisplay"
}

# From the main menu: Network Game Options, then the game at that height.
startTheGame() {  # name, button's y, game type
    openNetworkGames "$1"
    chooseGame "$2" "$3"
}
openNetworkGames() {  # name
    clickAt 257 -200    # Network Game Options
    rest
    checkedShot "$1-6-network-games" drawn opened "$1-1-main-menu" 440 || fail "the network games page"
}
chooseGame() {  # button's y, game type
    local line="ContextNetManager::ContextNetManager(): Starting net manager for gametype $2, bFriendsGame=0, bDoNotMatch=0"
    local before
    before="$(logCount "$line")"
    clickAt 0 "$1"
    waitForLog "$line" "$before"
}
