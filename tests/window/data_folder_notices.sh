#!/bin/bash
# The real program tells the player at start what became of his data, in a
# pop-up that a click closes:
#   damaged-profiles: a profiles file of random bytes is kept aside byte for
#       byte under a name that says so, and the game saves a good one at exit;
#   read-only: a data folder the game cannot write (mounted read-only, or
#       without write permission for a user who is not root): progress will
#       not be saved, and the log, which cannot be written there either, goes
#       to standard error; a damaged profiles file there, which cannot be
#       moved aside, is left exactly as it was.
program="$1"
shots="$2"
which="$3"
source "$(dirname "$0")/program_driver.sh"

# Where the notice's panel stands, in design units.
panel="-150 -60 150 60"

# The notice is on screen: a screenshot of it, then a click closes it and the
# panel's part of the screen changes.
expectNoticeClosedByAClick() {
    rest
    shot 1-notice drawn
    clickAt 350 -200
    checkedShot 2-notice-closed drawn compare 1-notice changed $panel || fail "the notice did not close on a click"
}

case "$which" in
damaged-profiles)
    printf '[Kiv]\r\ndefaultLanguage=0\r\n' > "$folder/QZ7.cfg"
    head -c 4000 /dev/urandom > "$folder/QZ7.pro"
    cp "$folder/QZ7.pro" "$data/damaged.pro"
    startProgram
    waitForLog "keepRefusedFileAside(): '$folder/QZ7.pro' was refused (it is damaged or cut short); kept aside as '$folder/QZ7.pro.damaged-"
    waitForLog "Global::stackKeptAsideNotice(): Told the player of the files kept aside: QZ7.pro.damaged-"
    findWindow
    expectNoticeClosedByAClick
    aside="$(cd "$folder" && ls | grep -E '^QZ7\.pro\.damaged-[0-9]{8}-[0-9]{6}$')"
    [ -n "$aside" ] || fail "no profiles file kept aside"
    cmp -s "$data/damaged.pro" "$folder/$aside" || fail "the file kept aside is not the damaged one"
    closeCleanly
    [ -s "$folder/QZ7.pro" ] || fail "no profiles file saved at exit"
    cmp -s "$data/damaged.pro" "$folder/QZ7.pro" && fail "the damaged profiles file is still in place"
    cmp -s "$data/damaged.pro" "$folder/$aside" || fail "the file kept aside changed"
    ;;
read-only)
    printf '[Kiv]\r\ndefaultLanguage=0\r\n' > "$folder/QZ7.cfg"
    head -c 4000 /dev/urandom > "$folder/QZ7.pro"
    cp "$folder/QZ7.pro" "$data/damaged.pro"
    errors="$data/standard-error.txt"
    : > "$errors"
    # Root writes through permissions: for root the folder is mounted
    # read-only in a mount namespace of the program's own.
    if [ "$(id -u)" -eq 0 ]; then
        unshare -m sh -c 'mount --bind -o ro "$1" "$1"' sh "$folder" 2>/dev/null || {
            echo "root without mount namespaces: no folder can be made read-only for it: skipped"
            exit 77
        }
        unshare -m sh -c 'mount --bind -o ro "$1" "$1" && exec "$2"' sh "$folder" "$program" 2> "$errors" &
    else
        chmod a-w "$folder"
        # The driver's clean-up cannot empty a folder without write permission.
        trap 'chmod u+w "$folder"; rm -rf "$data"' EXIT
        "$program" 2> "$errors" &
    fi
    pid=$!
    waitForError() {
        for _ in $(seq 600); do
            grep -qF "$1" "$errors" && return 0
            kill -0 "$pid" 2>/dev/null || { cat "$errors"; fail "the program ended while waiting for: $1"; }
            sleep 0.1
        done
        cat "$errors"
        fail "never said on standard error: $1"
    }
    waitForError "The log file cannot be written; the log goes to standard error."
    waitForError "Global::Global(): The data folder '$folder/' cannot be written: nothing of this run will be saved."
    waitForError "keepRefusedFileAside(): '$folder/QZ7.pro' was refused (it is damaged or cut short) and could not be kept aside ("
    waitForError "Global::stackDataNotices(): Told the player that nothing of this run will be saved."
    findWindow
    expectNoticeClosedByAClick
    kill -TERM "$pid"
    wait "$pid" || fail "exit status $?"
    pid=""
    tail -1 "$errors" | grep -qF "Clean exit." || { tail -5 "$errors"; fail "no clean exit"; }
    chmod u+w "$folder"
    [ "$(cd "$folder" && ls | tr '\n' ' ')" = "QZ7.cfg QZ7.pro " ] || fail "something was written in the read-only folder"
    cmp -s "$data/damaged.pro" "$folder/QZ7.pro" || fail "the damaged profiles file was changed"
    ;;
*)
    fail "unknown case: $which"
    ;;
esac
echo "data folder notices, $which: ok"
