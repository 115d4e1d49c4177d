#!/bin/bash
# Red Light seen from outside the program: with "Redlight" stored on at 60 %, the real program
# is started and every kind of window opened from the keyboard (the tool windows, a menu and
# its submenu, a tooltip, Qt's own message box and file dialog); after each, every window of
# the program on the screen is read back from the X server and checked pixel by pixel
# (red_pixels.py): no green, no blue, no red brighter than 60 % of full. The main window is
# checked from its first picture on. Ctrl+] then brightens it one step from a tool window,
# stored at once; Day Mode turns it off, stored, and the colours come back.
set -u

here=$(dirname "$0")
show_more() {
    [ -s "$work/pixels" ] && { echo "--- pixels:"; cat "$work/pixels"; }
    [ -e "$work/Redlight" ] && { echo "--- Redlight:"; od -c "$work/Redlight"; }
}

. "$here/common.sh"
printf 'on\r\n60\r\n' > "$work/Redlight"

# check <brightest red> <what was just opened>: every window of the program shown is red alone.
check() {
    local windows
    windows=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null)
    [ -n "$windows" ] || fail "no window of the program is shown ($2)"
    # shellcheck disable=SC2086
    python3 "$here/red_pixels.py" "$1" $windows > "$work/pixels" 2>&1 || fail "not red alone after $2"
}

cp "$1" "$work/kelvora"
printf ' 2 \r\n' > "$work/Zone"
printf 'W077.50\r\n' > "$work/Userlongitude"
start_kelvora "$work/kelvora" "$work/stderr"
# From the first picture the window gives.
for _ in $(seq 200); do
    main=$(xdotool search --onlyvisible --name '^Kelvora  $' 2>/dev/null | head -n 1)
    [ -n "$main" ] && break
    sleep 0.05
done
[ -n "$main" ] || fail "no main window titled 'Kelvora  ' appeared within 10 seconds"
for _ in $(seq 10); do
    check 153 "the main window appeared"
    sleep 0.1
done

# A tooltip: the pointer rests on the capture button of the active window.
xdotool windowfocus --sync "$main"
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT - 45))
sleep 2
[ "$(xdotool search --onlyvisible --pid "$pid" | wc -l)" -ge 2 ] || fail "no tooltip showed on the capture button"
check 153 "a tooltip showed"
xdotool mousemove 0 0

# A captured event, so that the log window has a log to show (Space on the focused button).
keys_to "$main" space
[ -s "$work/EventLog" ] || fail "the capture button wrote no EventLog"

checked() {  # checked <title pattern>: a window has just opened
    sleep 0.6
    check 153 "'$1' opened"
}
open_window() {  # open_window <title pattern> <key>...
    local title=$1
    shift
    keys_to "$main" "$@"
    find_window "$title" >/dev/null || fail "no window titled '$title' after $*"
    checked "$title"
}
open_menu_windows checked
open_window '^Kelvora Tonight$' alt+s n
open_window '^Kelvora Sky Alarms$' alt+s l
open_window '^Kelvora Reaction Time$' alt+s r
open_window '^Kelvora Alarm Clock$' alt+c a Return
open_window '^Kelvora Stop Watch$' alt+c w

# A menu with its submenu open: Preferences > Change Colors.
keys_to "$main" alt+p h
sleep 0.5
check 153 "the Change Colors menu opened"
keys_to "$main" Escape Escape Escape

# Qt's own dialogs: the About message box, the file dialog of IERS Data.
keys_to "$main" alt+i a
find_window '^Kelvora$' >/dev/null || fail "Info > About Kelvora showed no message box"
sleep 0.5
check 153 "the About box opened"
xdotool key Return
sleep 0.5
keys_to "$main" alt+s i
sleep 1.5
check 153 "the IERS Data file dialog opened"
xdotool key Escape
sleep 0.5

# One step brighter from the stop watch's window; stored at once.
watch=$(find_window '^Kelvora Stop Watch$') || fail "the stop watch window went"
keys_to "$watch" ctrl+bracketright
[ "$(od -An -c "$work/Redlight" | tr -d ' \n')" = 'on\r\n80\r\n' ] || fail "Ctrl+] did not store 80 %"
sleep 0.5
check 204 "Ctrl+] in the stop watch"

# Day Mode turns it off; the colours are back.
keys_to "$main" alt+p h d
sleep 0.5
[ "$(od -An -c "$work/Redlight" | tr -d ' \n')" = 'off\r\n80\r\n' ] || fail "Day Mode did not store Red Light off"
python3 "$here/red_pixels.py" 255 "$main" > "$work/pixels" 2>&1 && fail "the main window is still red alone after Day Mode"

kill -0 "$pid" 2>/dev/null || fail "the program ended"
kill "$pid"
wait "$pid" 2>/dev/null
pid=""
echo "PASS"
