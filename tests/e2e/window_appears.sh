#!/bin/bash
# Starts the real program in a program directory of its own, sees its main window appear and
# keep running without Qt's print support or image plugins loaded (they come with the first
# print and the first picture that needs one), then ends it through File > Close and checks
# that it exits cleanly and left its settings files as they were.
set -u

. "$(dirname "$0")/common.sh"
start_in_program_directory "$1"
echo "window $main appeared"

# The window is named before it is mapped; under load the map may come a moment later.
viewable=""
for _ in $(seq 100); do
    xwininfo -id "$main" 2>/dev/null | grep -q 'Map State: IsViewable' && { viewable=1; break; }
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
    keys_to "$main" alt+f c
    wait_for_end 5 && break
done
wait_for_end 0 || fail "File > Close did not end the program"
exited_cleanly
settings_unchanged
echo "PASS"
