#!/bin/bash
# Starts the real program in a program directory of its own, sees its main window appear and
# keep running without Qt's print support or image plugins loaded (they come with the first
# print and the first picture that needs one), then ends it through File > Close and checks
# that it exits cleanly and left its settings files as they were.
set -u

binary=$1
work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -s "$work/stderr" ] && { echo "--- program output:"; cat "$work/stderr"; }
    exit 1
}

. "$(dirname "$0")/wait_for_display.sh"
cp "$binary" "$work/kelvora"
printf ' 2 \r\n' > "$work/Zone"
printf 'W077.50\r\n' > "$work/Userlongitude"
start_kelvora "$work/kelvora" "$work/stderr"

wid=""
for _ in $(seq 200); do
    wid=$(xdotool search --name '^Kelvora  $' 2>/dev/null | head -n 1)
    [ -n "$wid" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared"
    sleep 0.1
done
[ -n "$wid" ] || fail "no window titled 'Kelvora  ' appeared within 20 seconds"
echo "window $wid appeared"

# The window is named before it is mapped; under load the map may come a moment later.
viewable=""
for _ in $(seq 100); do
    xwininfo -id "$wid" 2>/dev/null | grep -q 'Map State: IsViewable' && { viewable=1; break; }
    sleep 0.1
done
[ -n "$viewable" ] || fail "the window did not become viewable within 10 seconds"

sleep 2.5
kill -0 "$pid" 2>/dev/null || fail "the program ended while ticking"
grep -q libQt6PrintSupport "/proc/$pid/maps" && fail "Qt's print support is loaded before anything was printed"
grep -q /imageformats/ "/proc/$pid/maps" && fail "an image plugin is loaded at start: $(grep -o '[^/]*imageformats/[^ ]*' "/proc/$pid/maps" | sort -u)"

# File > Close from the keyboard; a busy machine may swallow the first try while the menu
# is still opening, so it is tried a few times.
for _ in 1 2 3; do
    xdotool windowfocus --sync "$wid" 2>/dev/null
    xdotool key --window "$wid" alt+f
    sleep 1
    xdotool key c
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break 2
        sleep 0.1
    done
done
kill -0 "$pid" 2>/dev/null && fail "File > Close did not end the program"
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || fail "the program exited with status $status"

[ "$(od -An -tx1 "$work/Zone" | tr -d ' \n')" = "2032200d0a" ] || fail "Zone was changed"
[ "$(cat "$work/Userlongitude")" = "$(printf 'W077.50\r')" ] || fail "Userlongitude was changed"
echo "PASS"
