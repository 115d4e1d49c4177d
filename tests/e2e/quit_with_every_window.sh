#!/bin/bash
# Opens every kind of window at once in the real program (the settings windows, the event log,
# the calendar, the map, the information window, the session window, the local alarm ringing
# and the stop watch running, and a browser window where the web engine is there), then ends
# the program in the way given: "menu" (File > Close from the keyboard) or "close-request"
# (the main window's title-bar button, as the window manager asks it) or "terminate" (SIGTERM,
# as the desktop session asks every program at its end). The process must end
# with status 0 within two seconds, and the settings files and the log must be as they were.
# Usage: quit_with_every_window.sh <binary> <menu|close-request|terminate> [<browser plugin>]
set -u

here=$(dirname "$0")
. "$here/common.sh"
start_in_program_directory "$1" "${3:-}"
how=$2
with_browser=${3:+yes}
sleep 1.5

# A captured event, so that the log has something to show (Space on the focused button).
keys_to "$main" space
[ -s "$work/EventLog" ] || fail "the capture button wrote no EventLog"
cp "$work/EventLog" "$work/EventLog.before"

open_menu_windows

# The local alarm (its item is the first of the submenu; "l" would be ambiguous with LST),
# switched on at the time it shows: it rings from the next tick. The focus starts in the
# setting box; Tab past the three spinners reaches "Alarm On", Space chooses it.
alarm=$(keys_to "$main" alt+c a Return; find_window '^Kelvora Alarm Clock$') || fail "no local alarm window"
keys_to "$alarm" Tab Tab Tab Tab space
# The stop watch, running: the focus starts on "On".
watch=$(keys_to "$main" alt+c w; find_window '^Kelvora Stop Watch$') || fail "no stop watch window"
keys_to "$watch" space

if [ -n "$with_browser" ]; then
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

case $how in
    menu) keys_to "$main" alt+f c ;;
    close-request) python3 "$here/close_request.py" "$main" || fail "the close request was not sent" ;;
    terminate) kill -TERM "$pid" ;;
    *) fail "unknown way to end the program: $how" ;;
esac
if ! wait_for_end 2; then
    left=$(for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do xdotool getwindowname "$w"; done)
    fail "the program still runs two seconds after it was ended ($how); windows on screen: ${left:-none}"
fi
exited_cleanly
settings_unchanged
cmp -s "$work/EventLog" "$work/EventLog.before" || fail "EventLog was changed"
echo "PASS"
