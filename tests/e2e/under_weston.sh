#!/bin/bash
# under_weston.sh <command> [<argument>...]: runs the command under a headless Wayland
# compositor of its own (Debian's weston, software rendering, one 1920x1080 output) in a
# private runtime directory, with WAYLAND_DISPLAY set and DISPLAY unset, so that a Qt program
# it starts can only be a native Wayland client. Run it under dbus-run-session when the command
# needs a session bus. Exits with the command's status; 77 (skipped) when weston is missing.
set -u

if ! command -v weston >/dev/null 2>&1; then
    echo "SKIP: weston is not installed (scripts/install-deps test installs it)"
    exit 77
fi

runtime=$(mktemp -d)
chmod 0700 "$runtime"
weston_pid=""
finish() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null
        wait "$weston_pid" 2>/dev/null
    fi
    rm -rf "$runtime"
}
trap finish EXIT

export XDG_RUNTIME_DIR=$runtime
socket=kelvora-test-$$
weston --backend=headless-backend.so --use-pixman --width=1920 --height=1080 --idle-time=0 \
    --socket="$socket" --log="$runtime/weston.log" >/dev/null 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$runtime/$socket" ]; then
    echo "FAIL: the headless compositor did not start"
    cat "$runtime/weston.log" 2>/dev/null
    exit 1
fi
# The shell's helper clients (panel, keyboard) need a moment before the first window maps.
sleep 0.5

unset DISPLAY QT_QPA_PLATFORM
export XDG_SESSION_TYPE=wayland
export WAYLAND_DISPLAY=$socket
"$@"
status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    echo "--- the compositor's log:"
    tail -n 20 "$runtime/weston.log"
fi
exit "$status"
