#!/bin/bash
# Runs a command on an X server of its own (Xvfb), stopped when the command
# ends: window tests run side by side this way, and none goes full screen
# over another's window, takes another's keyboard focus or reads back
# another's pixels.
# Usage: with_own_display.sh <command> [arguments...]
# Sourced, it only defines startOwnDisplay, for a script that needs a
# further X server beside its own.

# Starts Xvfb on a free display number from 200 to 299 (from a random one, so
# that servers started side by side rarely try the same) and waits until it
# takes clients. A number is free when neither its lock nor its socket file
# is there: the files are seen from a network namespace of our own too, where
# the server's other socket is not. A number another server takes first makes
# ours end at once: the next is tried. Sets ownDisplay (":n") and
# ownDisplayPid. The server's own output goes to the file named, or nowhere;
# its screen is the size given, or 1024x768. False when no server could be
# started.
startOwnDisplay() {  # [output file] [screen size]
    local first=$((RANDOM % 100)) i n size="${2:-1024x768}"
    for i in $(seq 0 99); do
        n=$((200 + (first + i) % 100))
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        # It repeats no key: a busy machine may hold up a driver between a
        # key's press and its release for longer than the repeat delay, and a
        # name would be typed with its letters again. It never resets: a
        # server resets when its last client leaves, and drops a client that
        # connects meanwhile (a game started right after a probe of xdotool
        # ended would find no display).
        Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -r -noreset > "${1:-/dev/null}" 2>&1 &
        ownDisplayPid=$!
        # A busy machine may take many seconds to start it.
        local until=$((SECONDS + 60))
        while [ "$SECONDS" -lt "$until" ]; do
            kill -0 "$ownDisplayPid" 2>/dev/null || break
            # Ours when its lock names our server, not one that took the number first.
            if [ "$(tr -d ' \n' 2>/dev/null < "/tmp/.X$n-lock")" = "$ownDisplayPid" ] &&
                DISPLAY=":$n" xdotool getmouselocation > /dev/null 2>&1; then
                ownDisplay=":$n"
                return 0
            fi
            sleep 0.1
        done
        stopOwnDisplay
    done
    return 1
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
