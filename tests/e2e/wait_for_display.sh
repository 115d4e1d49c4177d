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
