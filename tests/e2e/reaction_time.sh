#!/bin/bash
# A run of the Reaction Time window answered by a synthetic observer (synthetic_observer.py):
# it watches the stimulus area's pixels on the X server and presses Space through XTEST at
# programmed delays after each stimulus appears, logging both instants. Each reaction the
# window reports (read back through its "Copy Reactions" button and the X clipboard) matches
# the observer's own within 20 ms, and the run kept in "Reaction" has the observer's mean and
# median within 20 ms.
set -u

here=$(dirname "$0")
# Ten delays, all between an anticipation (100 ms) and a miss (1.5 s), none alike, so a
# reaction matched to the wrong trial shows.
delays=(180 610 250 470 320 740 390 150 540 680)
tolerance_ms=20

show_more() {
    [ -s "$work/observer" ] && { echo "--- observer (seen, pressed, reaction in ms):"; cat "$work/observer"; }
    [ -s "$work/observer.err" ] && { echo "--- observer's notes:"; cat "$work/observer.err"; }
    [ -s "$work/copied" ] && { echo "--- copied from the window:"; cat "$work/copied"; }
    [ -e "$work/Reaction" ] && { echo "--- Reaction:"; od -c "$work/Reaction" | head -10; }
}

. "$here/common.sh"
command -v xclip >/dev/null || fail "xclip is not installed (scripts/install-deps installs it)"
start_in_program_directory "$1"
sleep 1

keys_to "$main" alt+s r
window=$(find_window '^Kelvora Reaction Time$') || fail "Sky > Reaction Time opened no window"
sleep 0.5
# Ten trials: the Trials box by its access key, its text replaced.
keys_to "$window" alt+t ctrl+a 1 0 Tab

python3 "$here/synthetic_observer.py" "$window" "$work/ready" "${delays[@]}" >"$work/observer" 2>"$work/observer.err" &
observer=$!
for _ in $(seq 100); do
    [ -e "$work/ready" ] && break
    kill -0 "$observer" 2>/dev/null || break
    sleep 0.1
done
[ -e "$work/ready" ] || fail "the observer found no stimulus area"

keys_to "$window" alt+s
# Ten waits of 2 to 6 s, each with its answer.
observer_status=""
for _ in $(seq 900); do
    kill -0 "$observer" 2>/dev/null || { wait "$observer"; observer_status=$?; break; }
    sleep 0.1
done
[ -n "$observer_status" ] || { kill "$observer"; fail "the observer did not finish within 90 seconds"; }
[ "$observer_status" -eq 0 ] || fail "the observer failed (status $observer_status)"
[ "$(wc -l < "$work/observer")" -eq ${#delays[@]} ] || fail "the observer did not answer ${#delays[@]} stimuli"
sleep 0.5

keys_to "$window" alt+o
xclip -selection clipboard -o -t text/plain > "$work/copied" 2>"$work/xclip.err" \
    || fail "xclip could not read the clipboard: $(cat "$work/xclip.err")"

mapfile -t observed < <(awk '{ print $3 }' "$work/observer")
mapfile -t reported < <(sed -n 's/^Trial [0-9]*: \([0-9]*\) ms$/\1/p' "$work/copied")
[ ${#reported[@]} -eq ${#delays[@]} ] || fail "the window reported ${#reported[@]} valid reactions, not ${#delays[@]}"
for i in "${!delays[@]}"; do
    echo "trial $((i + 1)): programmed ${delays[$i]} ms, observer ${observed[$i]} ms, window ${reported[$i]} ms"
    awk -v ours="${reported[$i]}" -v theirs="${observed[$i]}" -v most="$tolerance_ms" \
        'BEGIN { d = ours - theirs; if (d < 0) d = -d; exit !(d <= most) }' \
        || fail "trial $((i + 1)): the window reported ${reported[$i]} ms, the observer measured ${observed[$i]} ms"
done
grep -q "of 10 valid answers; 0 anticipations (under 100 ms) and 0 misses" "$work/copied" \
    || fail "the result does not count 10 valid answers and nothing left out"

# The kept run: its mean and median (fields 6 and 7) against the observer's.
[ -f "$work/Reaction" ] || fail "the run was not kept in \"Reaction\""
[ "$(wc -l < "$work/Reaction")" -eq 1 ] || fail "\"Reaction\" does not hold one run"
printf '%s\n' "${observed[@]}" | sort -n | awk -v line="$(head -n 1 "$work/Reaction")" -v most="$tolerance_ms" '
    { value[NR] = $1; sum += $1 }
    END {
        split(line, field, "\t"); sub(/\r$/, "", field[8])
        mean = sum / NR; median = (NR % 2) ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2
        if (field[3] != NR) { print "valid answers " field[3]; exit 1 }
        if ((field[6] - mean) ^ 2 > most ^ 2) { print "mean " field[6] " against " mean; exit 1 }
        if ((field[7] - median) ^ 2 > most ^ 2) { print "median " field[7] " against " median; exit 1 }
    }' > "$work/kept" || fail "the kept run differs from the observer's: $(cat "$work/kept")"

kill "$pid"
wait "$pid" 2>/dev/null
pid=""
echo "PASS"
