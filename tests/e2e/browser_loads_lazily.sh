#!/bin/bash
# Starts the real program with its browser plugin beside it and shows that the web engine is
# not in the process until the first browser window opens (Ctrl+W), and that the clock keeps
# running after it opened. Run as root, the engine needs its sandbox switched off: the test
# does that in its own environment.
set -u

binary=$1
plugin=$2
work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -s "$work/stderr" ] && { echo "--- program output:"; tail -n 20 "$work/stderr"; }
    exit 1
}

engine_mapped() {
    grep -q libQt6WebEngineCore "/proc/$pid/maps"
}

. "$(dirname "$0")/wait_for_display.sh"
cp "$binary" "$work/kelvora"
cp "$plugin" "$work/"
start_kelvora "$work/kelvora" "$work/stderr"

wid=""
for _ in $(seq 200); do
    wid=$(xdotool search --name '^Kelvora  $' 2>/dev/null | head -n 1)
    [ -n "$wid" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared"
    sleep 0.1
done
[ -n "$wid" ] || fail "no main window within 20 seconds"
sleep 1.5
engine_mapped && fail "the web engine is loaded before any browser window opened"
echo "no web engine in the process after start-up"

xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool key --window "$wid" ctrl+w
for _ in $(seq 300); do
    engine_mapped && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended when the browser opened"
    sleep 0.1
done
engine_mapped || fail "Ctrl+W did not load the web engine within 30 seconds"
echo "web engine loaded by the first browser window"

sleep 3
kill -0 "$pid" 2>/dev/null || fail "the program ended after the browser opened"
echo "PASS"
