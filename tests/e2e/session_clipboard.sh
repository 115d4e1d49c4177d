#!/bin/bash
# Starts the real program, marks the start and the end of an observing session from the
# Observing Session menu, presses "Copy all times to clipboard" and reads the report back
# from the X clipboard in another process (xclip): fourteen lines joined by CR LF with no line
# end after the last, in the report's fixed columns.
set -u

show_more() {
    [ -s "$work/report" ] && { echo "--- clipboard:"; od -c "$work/report" | head -60; }
}

. "$(dirname "$0")/common.sh"
command -v xclip >/dev/null || fail "xclip is not installed (scripts/install-deps installs it)"
start_in_program_directory "$1"
sleep 1.5  # the first tick has filled the labels

menu() {  # menu <access key of the menu> <access key of the item>
    keys_to "$main" "alt+$1" "$2"
}

menu o s
session=$(find_window '^Observing Session Elapsed Time Calculator$') || fail "Start Elapsed Time showed no session window"
sleep 2.2
menu o e

# Press the copy button from the keyboard: it is the first control of the window and has
# the focus there.
keys_to "$session" space

xclip -selection clipboard -o -t text/plain > "$work/report" 2>"$work/xclip.err" \
    || fail "xclip could not read the clipboard: $(cat "$work/xclip.err")"

[ "$(tail -c 7 "$work/report")" = "  Begin" ] || fail "the report does not end with '  Begin' and no line end"
[ "$(grep -c $'\r$' "$work/report")" -eq 13 ] || fail "the report has not 13 CR LF line ends"
[ "$(tr -cd '\n' < "$work/report" | wc -c)" -eq 13 ] || fail "the report has not 14 lines"

mapfile -t lines < <(sed 's/\r$//' "$work/report")
check() {  # check <line number> <extended regular expression>
    [[ "${lines[$1 - 1]}" =~ $2 ]] || fail "line $1 is '${lines[$1 - 1]}'"
}
time='[0-2][0-9]:[0-5][0-9]:[0-5][0-9]'
hours='[0-2][0-9]\.[0-9]{4}'
check 1 '^Observing Session Elapsed Time$'
check 2 '^Report generated on:     [0-9]{4}/[0-9]{2}/[0-9]{2}       (Mon|Tue|Wed|Thu|Fri|Sat|Sun), [A-Z][a-z]+ [0-9]{1,2}, [0-9]{4}  (0[1-9]|1[0-2]):[0-5][0-9] (AM|PM)  \(local time\)$'
check 3 '^DOY: [0-9]{1,3}$'
check 4 '^JD:  [0-9]{7}\.5$'
check 5 '^$'
check 6 '^Local Time {54}UTC$'
check 7 "^$time    $hours    End {20}$time  UTC     $hours hours    End\$"
check 8 "^$time    $hours    Begin {17}$time  UTC     $hours hours    Begin\$"
check 9 '^-{84} {5}$'
# A few seconds passed between the marks.
check 10 "^00\+0[01]\+[0-5][0-9]     $hours hours   Elapsed Time\$"
[ "${lines[9]:0:8}" != "00+00+00" ] || fail "no time passed between the marks"
check 11 '^$'
check 12 '^Julian Date$'
check 13 '^JD [0-9]{7}\.[0-9]{8}  End$'
check 14 '^JD [0-9]{7}\.[0-9]{8}  Begin$'

kill "$pid"
wait "$pid" 2>/dev/null
pid=""
echo "PASS"
