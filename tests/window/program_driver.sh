# Sourced by the end-to-end runs of the real program: a fresh data folder,
# the program started in it, its log waited on, screenshots checked, and X
# pointer clicks and key presses at design points. The caller sets program
# and shots, and may write the user configuration into $folder before
# startProgram.
set -u
# Without a display it is skipped, as the other window tests are.
if [ -z "${DISPLAY:-}" ]; then echo "no DISPLAY: skipped"; exit 77; fi
tools="$(dirname "${BASH_SOURCE[0]}")"
doubles="$tools/../../tools"
# The screenshot checks start the interpreter a hundred times a test: it is
# looked up once, past any launcher in front of it (a version manager's shim
# takes over a second of each start on a busy machine), and started without
# the site packages' start-up hooks (-S): the checks use the standard library
# only.
python="$(python3 -c 'import sys; print(sys.executable)')"
data="$(mktemp -d)"
webPid=""
trap '[ -n "$webPid" ] && kill "$webPid" 2>/dev/null; rm -rf "$data"' EXIT
export XDG_DATA_HOME="$data" SDL_AUDIODRIVER=dummy QZ7_NO_MESSAGE_BOX=1
folder="$data/Brennock/QZ7/3.79pid"
# Two runs of one test at once (the suite run beside a second run of it)
# keep their screenshots apart: a run holds its folder while it lives, and
# a run that finds it held takes a folder of its own beside it.
mkdir -p "$(dirname "$shots")"
exec {shotsLock}>"$shots.lock"
if ! flock -n "$shotsLock"; then
    shots="$shots.$$"
    echo "screenshots in $shots: another run holds the usual folder"
fi
mkdir -p "$folder" "$shots"
# The checks compare with the pages kept beside: none of an earlier run.
rm -f "$shots"/*.png "$shots"/*.band
pid=""
window=""
# How long each wait may take at most: a busy machine takes several times as
# long as a quiet one for every step, and every wait ends as soon as what it
# waits for is there, so the limits cost a quick machine nothing.
logWait=180     # seconds for a line in the log
screenWait=90   # seconds for the screen to show what is expected
exitWait=90     # seconds for the program to end
# Rectangles of the game's screen in design units (left, bottom, right, top)
# that the game scripts compare.
hudCorner="-400 200 -160 240"  # the score panel and the heat gauge
menuPanel="-150 -150 150 150"  # the middle of the pause menu's panel

fail() {
    echo "FAILED: $*"
    if [ -f "$folder/QZ7.log" ]; then
        echo "--- the program's log, last lines:"
        tail -n 25 "$folder/QZ7.log"
    fi
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid"; fi
    exit 1
}
# How many times a log line has been written so far.
logCount() {
    local count
    count="$(grep -cF "$1" "$folder/QZ7.log" 2>/dev/null)"
    echo "${count:-0}"
}
waitForLog() {  # a log line, within logWait; with a second argument, its count must pass that
    local before="${2:-0}" until=$((SECONDS + logWait))
    while [ "$SECONDS" -lt "$until" ]; do
        [ "$(logCount "$1")" -gt "$before" ] && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for: $1"
        sleep 0.1
    done
    fail "never logged within $logWait s: $1"
}
startProgram() {
    "$program" & pid=$!
}
findWindow() {
    window="$(xdotool search --sync --name '^Pellorine QTRS$' | head -1)"
    [ -n "$window" ] || fail "no game window"
}
# The whole screen as $shots/<name>.png, checked by xwd_check.py: not black,
# and what the second argument asks for. Screenshots are taken until one
# passes (a screen between two pictures is black for a moment, a page fades
# in, and a dump taken while the window is being reconfigured fails), within
# screenWait.
shot() {
    local until=$((SECONDS + screenWait))
    while [ "$SECONDS" -lt "$until" ]; do
        snap "$1" "$2" > "$shots/$1.txt" && { cat "$shots/$1.txt"; rm -f "$shots/$1.txt"; return 0; }
        sleep 0.2
    done
    cat "$shots/$1.txt" 2>/dev/null
    fail "screenshot $1 is not $2 within $screenWait s"
}
# The screen as it is now, as shot takes it; false when it cannot be taken or
# is not what the second argument asks for.
snap() {
    local status=0
    xwd -root -silent > "$shots/$1.xwd" && "$python" -S "$tools/xwd_check.py" "$shots/$1.xwd" "$shots/$1.png" "$2" || status=1
    rm -f "$shots/$1.xwd"
    return $status
}
# Screenshots until the screen passes page_check.py: the screen is on top
# when its picture says so, not after a guessed wait. The first a moment after
# the click or key that changed the screen, each further one as soon as the
# last was checked; for screenWait at most.
checkedShot() {  # name, look, page_check.py mode, its further arguments
    local name="$1" look="$2" mode="$3" until=$((SECONDS + screenWait))
    shift 3
    : > "$shots/$name.txt"
    while [ "$SECONDS" -lt "$until" ]; do
        sleep 0.2
        snap "$name" "$look" > "$shots/$name.txt" || continue
        "$python" -S "$tools/page_check.py" "$mode" "$shots" "$name" "$@" >> "$shots/$name.txt" && {
            cat "$shots/$name.txt"
            rm -f "$shots/$name.txt"
            return 0
        }
    done
    cat "$shots/$name.txt"
    echo "(not within $screenWait s)"
    return 1
}
# The screen stands still in the rectangles: a screenshot alike with the one
# before it there. A pause menu still coming in changes from one screenshot to
# the next; each taken becomes the one the next is compared with, for
# screenWait at most.
checkedStill() {  # name, earlier screenshot, rectangles
    local name="$1" earlier="$2" until=$((SECONDS + screenWait))
    shift 2
    local rectangles=()
    while [ $# -gt 0 ]; do rectangles+=(unchanged "$1" "$2" "$3" "$4"); shift 4; done
    while [ "$SECONDS" -lt "$until" ]; do
        sleep 0.2
        snap "$name" drawn > /dev/null || continue
        "$python" -S "$tools/page_check.py" compare "$shots" "$name" "$earlier" "${rectangles[@]}" \
            > "$shots/$name.txt" && { cat "$shots/$name.txt"; rm -f "$shots/$name.txt"; return 0; }
        mv "$shots/$name.png" "$shots/$name-before.png"
        earlier="$name-before"
    done
    cat "$shots/$name.txt" 2>/dev/null
    return 1
}
# Window-relative clicks at design points (800 x 480, origin in the centre, y
# up). The picture keeps its shape: it fills the window's width or its height
# and stands in the middle.
pointAt() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local size=$WIDTH design=800
    if [ $((WIDTH * 480)) -gt $((HEIGHT * 800)) ]; then size=$HEIGHT design=480; fi
    xdotool mousemove --window "$window" $((WIDTH / 2 + $1 * size / design)) $((HEIGHT / 2 - $2 * size / design))
}
# The pointer rests in the bottom left corner, where no page has anything,
# so that no highlight differs between two screenshots of one page.
rest() { pointAt -396 -238; }
# The game takes a click's point from the click itself (a press makes the
# pointer there), not from the motion before it: the click follows the motion
# at once.
clickAt() {
    pointAt "$1" "$2"
    xdotool click 1
}
# The game reads the keys' state once a frame, and a key it sees down for the
# menus' repeat delay (a quarter of a second of its time) counts again: a
# press is held just under that, longer than a frame takes on a busy machine,
# and a pause as long follows so that two presses are two.
keyHold=0.24
press() {
    xdotool keydown "$1"
    sleep "$keyHold"
    xdotool keyup "$1"
    sleep "$keyHold"
}
# Holds keys down together until the log has a further line (a key
# combination the game logs, read once a frame): the game has seen them.
pressUntilLogged() {  # log line, keys
    local line="$1" before
    shift
    before="$(logCount "$line")"
    for key in "$@"; do xdotool keydown "$key"; done
    local until=$((SECONDS + logWait))
    while [ "$SECONDS" -lt "$until" ] && [ "$(logCount "$line")" -le "$before" ]; do sleep 0.1; done
    for key in "$@"; do xdotool keyup "$key"; done
    [ "$(logCount "$line")" -gt "$before" ] || fail "never logged within $logWait s: $line"
}
# Waits (exitWait at most) for the program to end by itself and checks it
# ended cleanly.
expectCleanExit() {
    local until=$((SECONDS + exitWait))
    while [ "$SECONDS" -lt "$until" ]; do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "$1 did not end the program"
    wait "$pid"
    local status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "exit status $status"
    tail -1 "$folder/QZ7.log" | grep -qF "Clean exit." || fail "no clean exit"
}
# Asks the program to close, as the desktop does, and checks it ended cleanly.
closeCleanly() {
    kill -TERM "$pid"
    expectCleanExit SIGTERM
}

# Starts the program in a data folder that asks for the language and takes it
# to the main menu: English picked, the start-up screens skipped, the name
# "Tester" entered. A checked screenshot a step.
startToMainMenu() {
    printf '[Kiv]\r\ndefaultLanguage=-1\r\n' > "$folder/QZ7.cfg"
    startProgram
    waitForLog "Loader::loadStuff(): Multilanguage mode (-1)."
    findWindow
    shot 1-language-selection navy
    # The flag under the pointer lights up: the golden frame round its top.
    pointAt -100 100   # the first flag: English
    checkedShot 1-english-lit navy compare 1-language-selection changed -146 118 -56 133 ||
        fail "the English flag did not light up under the pointer"
    xdotool click 1
    waitForLog "Global initialization complete"
    grep -qF "Language::setCurrentLanguage(): Language 0 (en)." "$folder/QZ7.log" || fail "English was not chosen"
    # The maker's logo fades in as loading ends; a black moment follows it.
    shot 2-after-loading drawn
    skipStartupScreens
    shot 3-name-entry drawn
    local saves
    saves="$(logCount "Global::saveUserData(): Saving.")"
    xdotool type --delay 100 "Tester"
    xdotool key Return
    waitForLog "Changing profile to 'Tester'"
    # The main menu saves as it comes back to the top.
    waitForLog "Global::saveUserData(): Saving." "$saves"
    rest
    shot 4-main-menu drawn
    # Its picture is kept for the checks of the way back.
    "$python" -S "$tools/page_check.py" opened "$shots" 4-main-menu "" - || fail "the main menu"
}

# A click skips each start-up screen (the maker's logo, the title) until the
# main menu has come to the top, which it tells by saving; the click's point
# is empty on the main menu and beside the name entry. A click on a screen
# that is still coming up is lost: another follows when a second has passed
# without the main menu.
skipStartupScreens() {  # with an argument, the count of saves to pass (a start later in the run's log)
    local before="${1:-0}" until=$((SECONDS + logWait))
    while [ "$SECONDS" -lt "$until" ]; do
        clickAt 350 -100
        for _ in $(seq 10); do
            [ "$(logCount "Global::saveUserData(): Saving.")" -gt "$before" ] && return 0
            kill -0 "$pid" 2>/dev/null || fail "the program ended on the start-up screens"
            sleep 0.1
        done
    done
    fail "the start-up screens did not give way to the main menu within $logWait s"
}

# From the main menu into a solo game: "Start game", Next, and Escape on
# the story; the HUD comes in.
startSoloGame() {
    clickAt 0 -50     # Start game
    rest
    checkedShot 5-solo-game drawn opened 4-main-menu 292 || fail "the solo game page"
    clickAt 305 -200  # Next
    waitForLog "MessageViewer::addMessage(): > Play!"
    waitForLog "Player 'Tester' joined."
    rest
    shot 6-story drawn
    press Escape
    checkedShot 7-playing drawn compare 6-story changed $hudCorner || fail "the game after Escape on the story"
}

# Starts the program in English (the language not asked for) with the
# user configuration's further lines, and takes it to the main menu as a
# new player of that name.
startAsPlayer() {  # name, further configuration lines ("key=value\r\n"...)
    printf '[Kiv]\r\ndefaultLanguage=0\r\n%b' "${2:-}" > "$folder/QZ7.cfg"
    startProgram
    waitForLog "Global initialization complete"
    findWindow
    skipStartupScreens
    waitForLog "Global::saveUserData(): Saving."
    local saves
    saves="$(logCount "Global::saveUserData(): Saving.")"
    xdotool type --delay 100 "$1"
    xdotool key Return
    waitForLog "Changing profile to '$1'"
    # The main menu saves as it comes back to the top.
    waitForLog "Global::saveUserData(): Saving." "$saves"
}

# On the network wizard's first page: Next until the connection test starts.
# A game in full screen first goes to a window for the test (the page's
# check box is ticked on a first run) and needs Next once more: at once when
# the window has taken its new size.
runConnectionTest() {
    local before windowed
    before="$(logCount "MessageViewer::addMessage(): > Starting...")"
    for _ in 1 2 3; do
        windowed="$(logCount ", windowed.")"
        clickAt 305 -200
        for _ in $(seq 100); do
            [ "$(logCount "MessageViewer::addMessage(): > Starting...")" -gt "$before" ] && return 0
            [ "$(logCount ", windowed.")" -gt "$windowed" ] && ! fillsScreen && break
            sleep 0.1
        done
    done
    fail "Next never started the connection test"
}
# Whether the game's window covers the whole screen.
fillsScreen() {
    local screen
    screen="$(xdotool getdisplaygeometry)"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH $HEIGHT" = "$screen" ]
}

# Waits until a file holds a line (logWait at most), and prints it.
waitForFile() {
    local until=$((SECONDS + logWait))
    while [ "$SECONDS" -lt "$until" ]; do
        [ -s "$1" ] && { head -1 "$1"; return 0; }
        sleep 0.1
    done
    return 1
}
# The doubles of the outside services end by themselves after this, should a
# run be killed before it stops them: longer than any window test may run.
doubleLifetime=3600
# The maker's web service, played by tools/web_service_double.py on this
# machine: its reply names that master server. Sets webHost ("127.0.0.1:port",
# for the user configuration's webServiceHost) and webPid.
startWebServiceDouble() {  # the master server's "a.b.c.d:port"
    python3 "$doubles/web_service_double.py" --port-file "$data/web.host" --lifetime "$doubleLifetime" \
        --master "$1" > "$data/web.out" 2>&1 &
    webPid=$!
    webHost="$(waitForFile "$data/web.host")" || fail "the web service double did not start"
}

# Holds keys down together for a while (xdotool's key names).
holdKeys() {  # seconds, keys
    local seconds="$1"
    shift
    for key in "$@"; do xdotool keydown "$key"; done
    sleep "$seconds"
    for key in "$@"; do xdotool keyup "$key"; done
}
