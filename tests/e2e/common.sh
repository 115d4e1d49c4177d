# Sourced by the end-to-end tests that run the real program under a virtual X server. It gives
# each test a program directory of its own ($work, removed at the end), ends the program's
# process ($pid) with the test, and offers fail and the helpers below. A test may define
# show_more to print what it gathered when it fails.

work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# fail <message>: says what went wrong, with the end of the program's output, and ends the
# test. KELVORA_E2E_SHOT=<file.png> keeps a picture of the screen at that moment.
fail() {
    echo "FAIL: $*"
    if [ -n "${KELVORA_E2E_SHOT:-}" ] && command -v import >/dev/null; then
        import -window root "$KELVORA_E2E_SHOT" 2>/dev/null
    fi
    declare -F show_more >/dev/null && show_more
    [ -s "$work/stderr" ] && { echo "--- program output:"; tail -n 30 "$work/stderr"; }
    exit 1
}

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

# find_window <title pattern>: prints the id of the first window whose title matches, waiting
# up to 20 seconds; fails when the program ends first.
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

# start_in_program_directory <binary> [<part>...]: copies the program and its parts (files, or
# folders such as its guide) into $work
# with the zone Eastern and the longitude W 077.50 stored, starts it there, and sets main to
# its main window once that has appeared.
start_in_program_directory() {
    cp "$1" "$work/kelvora"
    shift
    local part
    for part in "$@"; do
        [ -n "$part" ] && cp -r "$part" "$work/"
    done
    printf ' 2 \r\n' > "$work/Zone"
    printf 'W077.50\r\n' > "$work/Userlongitude"
    start_kelvora "$work/kelvora" "$work/stderr"
    main=$(find_window '^Kelvora  $') || fail "no main window titled 'Kelvora  ' appeared within 20 seconds"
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

# The windows the menus open, each as "<title pattern>|<keys that open it from the main window>".
menu_windows=(
    '^Event Log$|alt+f v'
    '^Calendar$|alt+a v'
    "^Observer's Longitude$|alt+p l"
    "^User's Time Zone$|alt+p t"
    '^Information$|alt+i Down Return'
    '^Kelvora World Time Zone Map$|alt+i Down Down Return'
    '^Observing Session Elapsed Time Calculator$|alt+o s'
    '^Kelvora Time Scales$|alt+s t'
    '^Kelvora Targets$|alt+s a'
)

# open_menu_windows [<command>...]: opens each of menu_windows from the main window ($main) in
# turn, failing when one does not appear; after each, runs the command with the title pattern.
open_menu_windows() {
    local entry title keys
    for entry in "${menu_windows[@]}"; do
        title=${entry%%|*}
        keys=${entry#*|}
        # shellcheck disable=SC2086
        keys_to "$main" $keys
        find_window "$title" >/dev/null || fail "no window titled '$title' after $keys"
        [ $# -eq 0 ] || "$@" "$title"
    done
}

# wait_for_end <seconds>: true when the program has ended within that time.
wait_for_end() {
    for _ in $(seq $(($1 * 10))); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    ! kill -0 "$pid" 2>/dev/null
}

# exited_cleanly: reaps the ended program and fails unless its exit status was 0.
exited_cleanly() {
    wait "$pid"
    local status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "the program exited with status $status"
}

# settings_unchanged: the settings files hold what start_in_program_directory stored.
settings_unchanged() {
    [ "$(od -An -tx1 "$work/Zone" | tr -d ' \n')" = "2032200d0a" ] || fail "Zone was changed"
    [ "$(cat "$work/Userlongitude")" = "$(printf 'W077.50\r')" ] || fail "Userlongitude was changed"
}

wait_for_display
