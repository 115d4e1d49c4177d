#!/bin/bash
# `kelvora --capture` against the real program on a session bus of its own (run under
# dbus-run-session): with no clock running it says so in one sentence and exits 1; with one
# running it exits 0 and the clock appends its record to "EventLog" and its line to
# "EventLog.csv"; a second plain start brings the running window forward and exits 0, also
# with a desktop's activation token; a copy
# in another directory is another program. F9 on the real keyboard captures too, and both go
# on while the event log window is open, their records waiting until it closes.
set -u

. "$(dirname "$0")/common.sh"
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run this under dbus-run-session"

cp "$1" "$work/kelvora"
out=$( (cd / && "$work/kelvora" --capture) 2>"$work/capture-err")
status=$?
[ "$status" -eq 1 ] || fail "--capture with no clock running exited with $status, not 1"
[ -z "$out" ] || fail "--capture wrote to standard output: $out"
[ "$(wc -l <"$work/capture-err")" -eq 1 ] || fail "not one line on standard error: $(cat "$work/capture-err")"
grep -q "No Kelvora clock is running" "$work/capture-err" || fail "unexpected message: $(cat "$work/capture-err")"
[ -e "$work/EventLog" ] && fail "a capture without a running clock wrote EventLog"

# A sidereal time of a line, hh:mm:ss.sss.
sidereal='[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}'

# Waits up to five seconds for EventLog.csv to hold this many lines.
csv_lines_reach() {
    for _ in $(seq 50); do
        [ "$(wc -l <"$work/EventLog.csv" 2>/dev/null || echo 0)" -eq "$1" ] && return
        sleep 0.1
    done
}

start_in_program_directory "$1"
echo "window $main appeared"
sleep 1.5

(cd / && "$work/kelvora" --capture) 2>"$work/capture-err" || fail "--capture exited with $? against a running clock: $(cat "$work/capture-err")"
for _ in $(seq 50); do
    [ -s "$work/EventLog.csv" ] && break
    sleep 0.1
done
[ "$(grep -c 'End Event' "$work/EventLog")" -eq 1 ] || fail "EventLog did not get one record"
[ "$(wc -l <"$work/EventLog.csv")" -eq 2 ] || fail "EventLog.csv does not hold a header and one line: $(cat "$work/EventLog.csv")"
head -n 1 "$work/EventLog.csv" | grep -q '^utc,local,jd,mjd,gst,lst,.*,hjd_utc,gast,last,ut1_minus_utc_s'$'\r''$' \
    || fail "EventLog.csv has no header line of the newest layout: $(head -n 1 "$work/EventLog.csv")"
# No IERS data here: the apparent sidereal times are there, UT1 - UTC is empty.
tail -n 1 "$work/EventLog.csv" \
    | grep -Eq '^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}\.[0-9]{3}Z,.*,remote,[-+][0-9]{2}:[0-9]{2},,,,,,,'"$sidereal,$sidereal"','$'\r''$' \
    || fail "unexpected line: $(tail -n 1 "$work/EventLog.csv")"
# The kernel's state of this machine, whatever it is, is in the line.
tail -n 1 "$work/EventLog.csv" | grep -Eq ',(yes|no),[0-9]+\.[0-9]{3},[0-9]+\.[0-9]{3},remote' \
    || fail "no synchronisation state in: $(tail -n 1 "$work/EventLog.csv")"

# F9 on the keyboard, to the main window.
keys_to "$main" F9
csv_lines_reach 3
tail -n 1 "$work/EventLog.csv" | grep -Eq ',key,[-+][0-9]{2}:[0-9]{2},,,,,,,'"$sidereal,$sidereal"','$'\r''$' \
    || fail "F9 did not capture: $(cat "$work/EventLog.csv")"
[ "$(grep -c 'End Event' "$work/EventLog")" -eq 2 ] || fail "F9 did not append a record to EventLog"

# With the event log window open and holding the keyboard, --capture and F9 still capture:
# each line reaches EventLog.csv at once, each record waits in EventLog.waiting, and Close Log
# appends them to EventLog in order.
keys_to "$main" alt+f v
logwin=$(find_window '^Event Log') || fail "the event log window did not open"
log_before=$(md5sum <"$work/EventLog")
(cd / && "$work/kelvora" --capture) 2>"$work/capture-err" \
    || fail "--capture exited with $? while the log window was open: $(cat "$work/capture-err")"
csv_lines_reach 4
tail -n 1 "$work/EventLog.csv" | grep -Eq ',remote(,|'$'\r''$)' || fail "--capture left no line: $(cat "$work/EventLog.csv")"
keys_to "$logwin" F9
csv_lines_reach 5
tail -n 1 "$work/EventLog.csv" | grep -Eq ',key(,|'$'\r''$)' || fail "F9 in the log window did not capture: $(cat "$work/EventLog.csv")"
[ "$(md5sum <"$work/EventLog")" = "$log_before" ] || fail "EventLog changed under the open log window"
[ "$(grep -c 'End Event' "$work/EventLog.waiting")" -eq 2 ] || fail "EventLog.waiting does not hold the two records"
keys_to "$logwin" Tab space
for _ in $(seq 50); do
    [ -e "$work/EventLog.waiting" ] || break
    sleep 0.1
done
[ -e "$work/EventLog.waiting" ] && fail "Close Log left the records waiting"
[ "$(grep -c 'End Event' "$work/EventLog")" -eq 4 ] || fail "EventLog does not hold all four records after Close Log"

# second_start_brings_back <what> [<variable>=<value>...]: with the running window minimized,
# a second start (in the environment given) exits 0, opens no clock window of its own, and
# brings the running one back.
second_start_brings_back() {
    local what=$1 status viewable=""
    shift
    xdotool windowminimize --sync "$main" 2>/dev/null
    (cd / && env "$@" timeout 20 "$work/kelvora") 2>>"$work/second-err"
    status=$?
    [ "$status" -eq 0 ] || fail "$what exited with $status"
    kill -0 "$pid" 2>/dev/null || fail "the running clock ended"
    [ "$(xdotool search --name '^Kelvora  $' | wc -l)" -eq 1 ] || fail "a second clock window appeared"
    for _ in $(seq 50); do
        xwininfo -id "$main" 2>/dev/null | grep -q 'Map State: IsViewable' && { viewable=1; break; }
        sleep 0.1
    done
    [ -n "$viewable" ] || fail "the running window was not brought back by $what"
}

# A second plain start raises the running clock and leaves; the same with the activation token
# a desktop hands the programs it starts: on X11 the window comes back as before.
second_start_brings_back "a second start"
second_start_brings_back "a second start with an activation token" XDG_ACTIVATION_TOKEN=kelvora-e2e-token

# A copy in another directory is another program: nothing runs from there.
other=$(mktemp -d)
cp "$1" "$other/kelvora"
(cd / && "$other/kelvora" --capture) 2>/dev/null
status=$?
rm -rf "$other"
[ "$status" -eq 1 ] || fail "--capture from another directory reached this clock (exit $status)"

keys_to "$main" alt+f c
wait_for_end 10 || fail "File > Close did not end the program"
exited_cleanly
(cd / && "$work/kelvora" --capture) 2>/dev/null && fail "--capture succeeded after the clock ended"
echo "PASS"
