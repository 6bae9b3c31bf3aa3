# Sourced by the scripts that drive the real program with real X events:
# the program and a screenshot folder as $1 and $2, a data home of its own
# (language to be asked for), and the steps they share. Without a display
# the script is skipped (77), as the other window tests are.
set -u
if [ -z "${DISPLAY:-}" ]; then echo "no DISPLAY: skipped"; exit 77; fi
program="$1"
shots="$2"
tools="$(dirname "$0")"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export XDG_DATA_HOME="$data" SDL_AUDIODRIVER=dummy QZ7_NO_MESSAGE_BOX=1
folder="$data/Brennock/QZ7/3.79pid"
mkdir -p "$folder"
printf '[Kiv]\r\ndefaultLanguage=-1\r\n' > "$folder/QZ7.cfg"
mkdir -p "$shots"

fail() {
    echo "FAILED: $*"
    echo "--- the log's last lines:"
    tail -15 "$folder/QZ7.log" 2>/dev/null
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    exit 1
}
waitForLog() {  # a log line, within 60 s
    for _ in $(seq 600); do
        grep -qF "$1" "$folder/QZ7.log" 2>/dev/null && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for: $1"
        sleep 0.1
    done
    fail "never logged: $1"
}
shot() {  # name, then what to check
    sleep 1
    xwd -root -silent > "$shots/$1.xwd" || fail "no screenshot"
    python3 "$tools/xwd_check.py" "$shots/$1.xwd" "$shots/$1.png" "$2" || fail "screenshot $1 is not $2"
    rm -f "$shots/$1.xwd"
}
# Window-relative clicks at design points (800 x 480, origin in the centre, y up).
clickAt() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" $((WIDTH / 2 + $1 * WIDTH / 800)) $((HEIGHT / 2 - $2 * HEIGHT / 480))
    sleep 0.3
    xdotool click 1
}

# The game reads the keys' state once a frame: each is held for a while.
press() {
    xdotool keydown "$1"
    sleep 0.2
    xdotool keyup "$1"
    sleep 0.4
}

# Starts the program and takes it to the main menu: English picked, the
# start-up screens skipped, the name "Tester" entered. A screenshot a step.
startToMainMenu() {
    "$program" & pid=$!
    waitForLog "Loader::loadStuff(): Multilanguage mode (-1)."
    window="$(xdotool search --sync --name '^Pellorine QTRS$' | head -1)"
    [ -n "$window" ] || fail "no game window"
    shot 1-language-selection navy
    clickAt -100 100   # the first flag: English
    waitForLog "Global initialization complete"
    grep -qF "Language::setCurrentLanguage(): Language 0 (en)." "$folder/QZ7.log" || fail "English was not chosen"
    shot 2-after-loading drawn
    for _ in 1 2 3; do clickAt 0 0; sleep 0.8; done   # the maker's logo, the title
    waitForLog "Global::saveUserData(): Saving."
    shot 3-name-entry drawn
    xdotool type --delay 100 "Tester"
    xdotool key Return
    waitForLog "Changing profile to 'Tester'"
    shot 4-main-menu drawn
}
