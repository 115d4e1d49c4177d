# Sourced by the end-to-end tests: waits until the virtual X server answers, so the program
# is not started against a display that is still coming up, and offers start_kelvora.

wait_for_display() {
    for _ in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# start_kelvora <binary> <stderr file>: starts the program from / and sets pid. When
# `xvfb-run -a` runs close after another one, its display can refuse the first client ("could
# not connect to display"), and Qt ends the program at once; such a start is waited out and
# tried again, twice at most. Any other early end is left for the test to report.
start_kelvora() {
    local attempt
    for attempt in 1 2 3; do
        (cd / && exec "$1") 2>"$2" &
        pid=$!
        for _ in $(seq 20); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$pid" 2>/dev/null || ! grep -q "could not connect to display" "$2"; then
            return 0
        fi
        wait "$pid" 2>/dev/null
        echo "the display refused the program (start $attempt); trying again"
        sleep 1
        wait_for_display
    done
}

wait_for_display

# find_window <title pattern>: prints the id of the first window whose title matches, waiting
# up to 20 seconds; fails when the program ($pid) ends first.
find_window() {
    local wid=""
    for _ in $(seq 200); do
        wid=$(xdotool search --name "$1" 2>/dev/null | head -n 1)
        [ -n "$wid" ] && { echo "$wid"; return 0; }
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# keys_to <window> <key>...: gives the window the keyboard focus and presses the keys in
# turn on the real keyboard (XTEST), as a user would: a menu's access key, then its item's.
keys_to() {
    local wid=$1
    shift
    xdotool windowfocus --sync "$wid" 2>/dev/null
    local key
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.4
    done
}
