#!/bin/bash
# Without any display the program says so in one sentence and exits, instead of aborting.
set -u
binary=$1
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" 2>&1)
status=$?
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status"; exit 1; }
[ "$output" = "Kelvora needs a graphical desktop, and no display is available here." ] \
    || { echo "FAIL: unexpected output: $output"; exit 1; }
echo "PASS"
