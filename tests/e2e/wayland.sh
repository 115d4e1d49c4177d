#!/bin/bash
# The real program as a native Wayland client, run by under_weston.sh (a headless compositor,
# no X display at all) under dbus-run-session. Its Wayland traffic (WAYLAND_DEBUG) shows what
# it asks of the compositor: the main window appears as a toplevel titled "Kelvora  " and is
# drawn; `kelvora --capture` reaches both log files; a second start, given an activation
# token as a desktop gives one, opens no window of its own and exits 0, and the running clock
# either hands the token to the compositor (where it offers xdg-activation) or says in a
# message that its window was kept back (once, however often it is asked); ActivateWithToken
# answers on the session bus; nothing but the protocol trace reaches the console;
# and the end of the session (SIGTERM) ends it cleanly, with status 0, and leaves the logs and
# the settings as they were.
# Usage: wayland.sh <binary>
set -u

work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -s "$work/stderr" ] && { echo "--- program output (without the protocol trace):"; grep -v '^\[' "$work/stderr" | tail -n 30; }
    exit 1
}

[ -n "${WAYLAND_DISPLAY:-}" ] || fail "no Wayland display: run this under under_weston.sh"
[ -z "${DISPLAY:-}" ] || fail "an X display is set, so the program could use it: run this under under_weston.sh"
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run this under dbus-run-session"

# waits_for <seconds> <file> <extended pattern>: true once the file holds a matching line.
waits_for() {
    for _ in $(seq $(($1 * 10))); do
        grep -Eq "$3" "$2" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

cp "$1" "$work/kelvora"
printf ' 2 \r\n' > "$work/Zone"
printf 'W077.50\r\n' > "$work/Userlongitude"
(cd / && WAYLAND_DEBUG=client exec "$work/kelvora") 2>"$work/stderr" &
pid=$!

# The main window: a toplevel with its caption, configured by the compositor and drawn.
waits_for 20 "$work/stderr" 'xdg_toplevel@[0-9]+\.set_title\("Kelvora  "\)' \
    || fail "no toplevel titled 'Kelvora  ' within 20 seconds"
waits_for 10 "$work/stderr" 'xdg_surface@[0-9]+\.ack_configure' || fail "the compositor never configured the window"
waits_for 10 "$work/stderr" 'wl_surface@[0-9]+\.attach\(wl_buffer' || fail "the window was never drawn"
sleep 1

# Two captures from outside: two records in EventLog, a header and two lines in EventLog.csv.
for n in 1 2; do
    (cd / && "$work/kelvora" --capture) 2>"$work/capture-err" \
        || fail "--capture $n exited with $? against the running clock: $(cat "$work/capture-err")"
done
waits_for 5 "$work/EventLog.csv" 'remote.*' || fail "no line reached EventLog.csv"
for _ in $(seq 50); do
    [ "$(wc -l <"$work/EventLog.csv")" -eq 3 ] && break
    sleep 0.1
done
[ "$(wc -l <"$work/EventLog.csv")" -eq 3 ] || fail "EventLog.csv does not hold a header and two lines: $(cat "$work/EventLog.csv")"
[ "$(grep -c ',remote,' "$work/EventLog.csv")" -eq 2 ] || fail "the lines are not both remote captures: $(cat "$work/EventLog.csv")"
[ "$(grep -c 'End Event' "$work/EventLog")" -eq 2 ] || fail "EventLog does not hold two records"

# A second start with a desktop's activation token.
(cd / && WAYLAND_DEBUG=client XDG_ACTIVATION_TOKEN=kelvora-e2e-token timeout 20 "$work/kelvora") 2>"$work/second-err"
status=$?
[ "$status" -eq 0 ] || fail "a second start exited with $status: $(grep -v '^\[' "$work/second-err")"
grep -q 'get_toplevel' "$work/second-err" && fail "the second start opened a window of its own"
kill -0 "$pid" 2>/dev/null || fail "the running clock ended"
if grep -Eq 'wl_registry@[0-9]+\.global\([0-9]+, "xdg_activation_v1"' "$work/stderr"; then
    waits_for 5 "$work/stderr" 'xdg_activation_v1@[0-9]+\.activate\("kelvora-e2e-token"' \
        || fail "the compositor offers xdg-activation, but the token did not reach it"
    echo "the compositor offers xdg-activation: the token was handed on"
else
    waits_for 5 "$work/stderr" 'xdg_toplevel@[0-9]+\.set_title\("Kelvora"\)' \
        || fail "the compositor kept the window back, and no message said so"
    echo "the compositor offers no xdg-activation: a message said so"
fi

# The method itself, called as the interface documents it, answers; while the message is open a
# further start adds no second one.
service=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.ListNames | grep -o 'org\.kelvora\.Kelvora\.d[0-9a-f]*' | head -n 1)
[ -n "$service" ] || fail "the running clock is not on the session bus"
dbus-send --session --print-reply --dest="$service" /org/kelvora/Kelvora \
    org.kelvora.Kelvora.ActivateWithToken string:kelvora-e2e-direct >"$work/direct" 2>&1 \
    || fail "ActivateWithToken was not answered: $(cat "$work/direct")"
if ! grep -Eq 'wl_registry@[0-9]+\.global\([0-9]+, "xdg_activation_v1"' "$work/stderr"; then
    sleep 2
    [ "$(grep -Ec 'xdg_toplevel@[0-9]+\.set_title\("Kelvora"\)' "$work/stderr")" -eq 1 ] \
        || fail "a second message opened over the first"
fi

# Nothing but the protocol trace on the console: no X11 or platform complaint, no warning.
others=$(grep -v '^\[' "$work/stderr")
[ -z "$others" ] || fail "the program wrote to the console: $others"

# The session ends: the program goes, and what it stored is as it was.
cp "$work/EventLog" "$work/EventLog.before"
cp "$work/EventLog.csv" "$work/EventLog.csv.before"
kill -TERM "$pid"
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status on SIGTERM, not as by its Close item"
cmp -s "$work/EventLog" "$work/EventLog.before" || fail "EventLog changed at the end"
cmp -s "$work/EventLog.csv" "$work/EventLog.csv.before" || fail "EventLog.csv changed at the end"
[ "$(od -An -tx1 "$work/Zone" | tr -d ' \n')" = "2032200d0a" ] || fail "Zone was changed"
[ "$(cat "$work/Userlongitude")" = "$(printf 'W077.50\r')" ] || fail "Userlongitude was changed"
(cd / && "$work/kelvora" --capture) 2>/dev/null && fail "--capture succeeded after the clock ended"
echo "PASS"
