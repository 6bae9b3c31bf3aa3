#!/bin/bash
# The real program where it cannot start: no display, a missing, damaged or
# foreign QZ7.dat, no OpenGL 3.3. Each ends with its exit status and a text
# the player understands, the detail in the log; the error box takes the
# keyboard by itself, closes on Return, Escape and SIGTERM, and goes when the
# game is killed outright.
# Usage: fatal_start.sh <program> <case>; cases: no-display, damaged-archive,
# no-opengl, box-keys, box-signals.
set -u
program="$1"
case="$2"
if [ -z "${DISPLAY:-}" ]; then echo "no DISPLAY: skipped"; exit 77; fi
work="$(mktemp -d)"
pids=()
trap 'for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy QZ7_NO_MESSAGE_BOX=1
unset SDL_VIDEODRIVER
log="$XDG_DATA_HOME/Brennock/QZ7/3.79pid/QZ7.log"
failures=0

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# The program's folder copied, with its own QZ7.dat to damage. Its files are
# linked, not copied, where the file system allows; the program finds them
# beside the executable it was started as.
copyProgramFolder() {  # folder
    local from file
    from="$(dirname "$program")"
    mkdir -p "$1"
    for file in "$program" "$from"/QZ7.dat* "$from"/QZ7.cfg.static; do
        ln "$file" "$1/" 2>/dev/null || cp -r "$file" "$1/"
    done
    rm -rf "$1/QZ7.dat"
    cp "$from/QZ7.dat" "$1/QZ7.dat"
}

damage() {  # how, archive
    case "$1" in
    truncated) truncate -s 5000 "$2" ;;
    other-version) printf '\003\000\000\000' | dd of="$2" bs=1 count=4 conv=notrunc status=none ;;
    folder) rm -f "$2" && mkdir "$2" ;;
    missing) rm -f "$2" ;;
    esac
}

# Runs a command for at most the seconds given; sets status and took (whole seconds).
runWithin() {  # seconds, command...
    local limit="$1" start
    shift
    start=$(date +%s)
    timeout -s KILL "$limit" "$@" > "$work/out" 2>&1
    status=$?
    took=$(($(date +%s) - start))
}

expectOutput() {  # what, fixed text
    grep -qF -- "$2" "$work/out" || { fail "$1: the output lacks \"$2\""; sed 's/^/    /' "$work/out"; }
}

expectLog() {  # what, fixed text
    grep -qF -- "$2" "$log" 2>/dev/null || fail "$1: the log lacks \"$2\""
}

noDisplay() {
    local display
    for display in "" ":987"; do
        rm -rf "$XDG_DATA_HOME"
        runWithin 20 env -u WAYLAND_DISPLAY DISPLAY="$display" "$program"
        [ "$status" = 1 ] || fail "DISPLAY=\"$display\": exit status $status, not 1"
        # It ends in a tenth of a second; the room is for a busy machine.
        [ "$took" -le 10 ] || fail "DISPLAY=\"$display\": took $took s"
        expectOutput "DISPLAY=\"$display\"" "cannot open the game window: there is no display"
    done
}

damagedArchive() {
    local how shown detail folder
    while read -r how shown detail; do
        folder="$work/$how"
        copyProgramFolder "$folder"
        damage "$how" "$folder/QZ7.dat"
        rm -rf "$XDG_DATA_HOME"
        runWithin 60 "$folder/qz7"
        [ "$status" = 255 ] || fail "$how: exit status $status, not 255"
        expectOutput "$how" "$folder/QZ7.dat ${shown//_/ }"
        head -1 "$work/out" | grep -qF "$folder/QZ7.dat" || fail "$how: the first line does not name the file"
        expectLog "$how" "${detail//_/ }"
    done <<'CASES'
truncated is_damaged. is_damaged:
other-version belongs_to_another_version_of_the_game. has_version_3,
folder is_a_folder,_where_the_game_needs_a_file. errno_21:Is_a_directory
missing is_missing. errno_2:No_such_file_or_directory
CASES
}

noOpenGl() {
    rm -rf "$XDG_DATA_HOME"
    runWithin 60 env LIBGL_ALWAYS_SOFTWARE=1 MESA_GL_VERSION_OVERRIDE=3.0 "$program"
    [ "$status" = 255 ] || fail "no OpenGL 3.3: exit status $status, not 255"
    expectOutput "no OpenGL 3.3" "The game needs OpenGL 3.3"
    expectOutput "no OpenGL 3.3" "Cannot draw in the game window:"
    # The log the player sends names the cause too, though no engine ran.
    expectLog "no OpenGL 3.3" "The game needs OpenGL 3.3"
    expectLog "no OpenGL 3.3" "the driver made no OpenGL 3.3 core context"
}

# The error boxes on the screen. The box names itself in UTF-8, which
# xdotool's search does not read: the window tree does.
errorBoxes() {
    xwininfo -root -tree | awk '$2 == "\"Error\":" { print $1 }'
}

# Starts the program on a damaged archive with its error box; sets game, box
# (the box's window) and boxPids (the game's children).
startWithErrorBox() {
    local folder="$work/box"
    [ -d "$folder" ] || { copyProgramFolder "$folder" && damage other-version "$folder/QZ7.dat"; }
    rm -rf "$XDG_DATA_HOME"
    env -u QZ7_NO_MESSAGE_BOX "$folder/qz7" > "$work/out" 2>&1 &
    game=$!
    pids+=("$game")
    box=""
    for _ in $(seq 600); do
        box="$(errorBoxes)"
        [ -n "$box" ] && break
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$box" ] || { fail "no error box"; sed 's/^/    /' "$work/out"; return 1; }
    boxPids="$(pgrep -P "$game")"
    [ -n "$boxPids" ] || fail "the box is not in a process of its own"
}

# Waits up to five seconds for the game to end; sets status.
waitForEnd() {
    for _ in $(seq 50); do
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$game" 2>/dev/null; then
        kill -9 "$game"
        wait "$game" 2>/dev/null
        status="still running"
        return
    fi
    wait "$game" 2>/dev/null
    status=$?
}

boxGone() {  # what
    local p
    for p in $boxPids; do
        for _ in $(seq 50); do
            kill -0 "$p" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$p" 2>/dev/null && fail "$1: the box process $p outlived the game"
    done
    [ -z "$(errorBoxes)" ] || fail "$1: the box is still on the screen"
}

# Waits up to ten seconds for the box to hold the keyboard focus.
boxHasFocus() {
    for _ in $(seq 100); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$((box))" ] && return 0
        sleep 0.1
    done
    return 1
}

# No window manager runs on this display and nothing clicks the box, and the
# pointer is away from it: the box takes the keyboard itself.
boxKeys() {
    local key
    for key in Return Escape; do
        xdotool mousemove 0 0
        startWithErrorBox || continue
        boxHasFocus || fail "$key: the box does not take the keyboard focus"
        xdotool key "$key"
        waitForEnd
        [ "$status" = 255 ] || fail "$key: exit status $status, not 255"
        boxGone "$key"
        expectLog "$key" "Forced exit."
    done
}

boxSignals() {
    local signal
    for signal in TERM INT KILL; do
        startWithErrorBox || continue
        kill -s "$signal" "$game"
        waitForEnd
        case "$signal" in
        KILL) [ "$status" = 137 ] || fail "$signal: exit status $status, not 137" ;;
        *)
            [ "$status" = 255 ] || fail "$signal: exit status $status, not 255"
            expectLog "$signal" "Forced exit."
            ;;
        esac
        boxGone "$signal"
    done
}

case "$case" in
no-display) noDisplay ;;
damaged-archive) damagedArchive ;;
no-opengl) noOpenGl ;;
box-keys) boxKeys ;;
box-signals) boxSignals ;;
*) echo "unknown case $case"; exit 2 ;;
esac
[ "$failures" = 0 ] && echo "passed: $case"
[ "$failures" = 0 ]
