#!/bin/bash
# Runs a command on an X server of its own (Xvfb), stopped when the command
# ends: window tests run side by side this way, and none goes full screen
# over another's window, takes another's keyboard focus or reads back
# another's pixels. The server takes a free display number itself.
# Usage: with_own_display.sh <command> [arguments...]
# Sourced, it only defines startOwnDisplay, for a script that needs a
# further X server beside its own.

# Starts Xvfb on a free display number and waits until it takes clients.
# Sets ownDisplay (":n") and ownDisplayPid. The server's own output goes to
# the file named, or nowhere. False when no server could be started.
startOwnDisplay() {  # [output file]
    local fifo number
    fifo="$(mktemp -u)"
    mkfifo "$fifo" || return 1
    # Xvfb writes the number it took to the descriptor once it takes clients;
    # a server that dies first closes it, which ends the read.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$fifo" > "${1:-/dev/null}" 2>&1 &
    ownDisplayPid=$!
    read -r -t 60 number < "$fifo"
    rm -f "$fifo"
    if [[ ! "$number" =~ ^[0-9]+$ ]]; then
        kill "$ownDisplayPid" 2>/dev/null
        wait "$ownDisplayPid" 2>/dev/null
        return 1
    fi
    ownDisplay=":$number"
}

stopOwnDisplay() {
    kill "$ownDisplayPid" 2>/dev/null
    wait "$ownDisplayPid" 2>/dev/null
}

[ "${BASH_SOURCE[0]}" = "$0" ] || return 0

set -u
# The build lists the tests of a test program to register them: no display
# is needed for that.
for argument in "$@"; do
    [ "$argument" = --gtest_list_tests ] && exec "$@"
done
startOwnDisplay || { echo "with_own_display.sh: Xvfb did not start" >&2; exit 1; }
trap stopOwnDisplay EXIT
DISPLAY="$ownDisplay" "$@"
