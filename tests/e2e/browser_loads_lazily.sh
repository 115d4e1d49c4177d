#!/bin/bash
# Starts the real program with its browser plugin and its user guide beside it and shows that
# the web engine is not in the process until the first browser window opens (Ctrl+W), that the
# window shows the guide beside the program, offline, and that the clock keeps running after it
# opened. Run as root, the engine needs its sandbox switched off: the test does that in its own
# environment.
#   browser_loads_lazily.sh <kelvora> <kelvora-browser.so> <guide folder>
set -u

engine_mapped() {
    grep -q libQt6WebEngineCore "/proc/$pid/maps"
}

. "$(dirname "$0")/common.sh"
start_in_program_directory "$1" "$2" "$3"
sleep 1.5
engine_mapped && fail "the web engine is loaded before any browser window opened"
echo "no web engine in the process after start-up"

keys_to "$main" ctrl+w
for _ in $(seq 300); do
    engine_mapped && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended when the browser opened"
    sleep 0.1
done
engine_mapped || fail "Ctrl+W did not load the web engine within 30 seconds"
echo "web engine loaded by the first browser window"

# The browser's caption is the title of the page it reached: the guide's.
find_window '^Kelvora user guide$' >/dev/null || fail "no browser window showing the guide's title appeared"
echo "the browser shows the guide beside the program"

sleep 3
kill -0 "$pid" 2>/dev/null || fail "the program ended after the browser opened"
echo "PASS"
