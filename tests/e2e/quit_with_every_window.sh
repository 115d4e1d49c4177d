#!/bin/bash
# Opens every kind of window at once in the real program (the settings windows, the event log,
# the calendar, the map, the information window, the session window, the local alarm ringing
# and the stop watch running, and a browser window where the web engine is there), then ends
# the program in the way given: "menu" (File > Close from the keyboard) or "close-request"
# (the main window's title-bar button, as the window manager asks it). The process must end
# with status 0 within two seconds, and the settings files and the log must be as they were.
# Usage: quit_with_every_window.sh <binary> <menu|close-request> [<browser plugin>]
set -u

binary=$1
how=$2
plugin=${3:-}
here=$(dirname "$0")
work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -n "${KELVORA_E2E_SHOT:-}" ] && import -window root "$KELVORA_E2E_SHOT" 2>/dev/null
    [ -s "$work/stderr" ] && { echo "--- program output:"; tail -n 30 "$work/stderr"; }
    exit 1
}

. "$here/wait_for_display.sh"
cp "$binary" "$work/kelvora"
[ -n "$plugin" ] && cp "$plugin" "$work/"
printf ' 2 \r\n' > "$work/Zone"
printf 'W077.50\r\n' > "$work/Userlongitude"
start_kelvora "$work/kelvora" "$work/stderr"

main=$(find_window '^Kelvora  $') || fail "the main window did not appear"
sleep 1.5

# A captured event, so that the log has something to show (Space on the focused button).
keys_to "$main" space
[ -s "$work/EventLog" ] || fail "the capture button wrote no EventLog"
cp "$work/EventLog" "$work/EventLog.before"

open_window() {  # open_window <title pattern> <key>...
    local title=$1
    shift
    keys_to "$main" "$@"
    find_window "$title" >/dev/null || fail "no window titled '$title' after $*"
}
open_window '^Event Log$' alt+f v
open_window '^Calendar$' alt+a v
open_window "^Observer's Longitude$" alt+p l
open_window "^User's Time Zone$" alt+p t
open_window '^Information$' alt+i Down Return
open_window '^Kelvora World Time Zone Map$' alt+i Down Down Return
open_window '^Observing Session Elapsed Time Calculator$' alt+o s

# The local alarm (its item is the first of the submenu; "l" would be ambiguous with LST),
# switched on at the time it shows: it rings from the next tick. The focus starts in the
# setting box; Tab past the three spinners reaches "Alarm On", Space chooses it.
alarm=$(keys_to "$main" alt+c a Return; find_window '^Kelvora Alarm Clock$') || fail "no local alarm window"
keys_to "$alarm" Tab Tab Tab Tab space
# The stop watch, running: the focus starts on "On".
watch=$(keys_to "$main" alt+c w; find_window '^Kelvora Stop Watch$') || fail "no stop watch window"
keys_to "$watch" space

if [ -n "$plugin" ]; then
    keys_to "$main" ctrl+w
    for _ in $(seq 300); do
        grep -q libQt6WebEngineCore "/proc/$pid/maps" && break
        sleep 0.1
    done
    grep -q libQt6WebEngineCore "/proc/$pid/maps" || fail "Ctrl+W opened no browser"
    sleep 2
fi
sleep 1.5
kill -0 "$pid" 2>/dev/null || fail "the program ended while its windows were opened"
echo "windows open: $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)"
# KELVORA_E2E_SHOT=<file.png> keeps a picture of the screen here (and at a failure) to look at.
[ -n "${KELVORA_E2E_SHOT:-}" ] && import -window root "${KELVORA_E2E_SHOT%.png}-open.png" 2>/dev/null

case $how in
    menu) keys_to "$main" alt+f c ;;
    close-request) python3 "$here/close_request.py" "$main" || fail "the close request was not sent" ;;
    *) fail "unknown way to end the program: $how" ;;
esac
for _ in $(seq 20); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    left=$(for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do xdotool getwindowname "$w"; done)
    fail "the program still runs two seconds after it was ended ($how); windows on screen: ${left:-none}"
fi
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || fail "the program exited with status $status"

[ "$(od -An -tx1 "$work/Zone" | tr -d ' \n')" = "2032200d0a" ] || fail "Zone was changed"
[ "$(cat "$work/Userlongitude")" = "$(printf 'W077.50\r')" ] || fail "Userlongitude was changed"
cmp -s "$work/EventLog" "$work/EventLog.before" || fail "EventLog was changed"
echo "PASS"
