#!/bin/bash
# Kelvora against the floor (bench/floor_window: one window, eleven labels, five status panels,
# a one-second timer), started alternately under one virtual X server, several times each:
#   xvfb-run -a -s "-screen 0 1280x1024x24" bench/side_by_side.sh [--alternate] build/default [runs] [cpu-seconds]
# For each program: the time from exec to its main window mapped (its MapWindow request passed
# on by the proxy; with no window manager the server maps it at once), the resident
# memory 20 s after the start, and, over the next cpu-seconds (default 60) while it sits idle,
# the CPU time it takes and the X requests it sends (counted by bench/count_x_requests.py, a
# proxy display in front of the virtual one). Prints every run, the medians and the ratios
# Kelvora / floor.
#
# CPU time is the time on CPU the scheduler accounts in nanoseconds (first field of
# /proc/<pid>/task/<tid>/schedstat), summed over the threads; utime + stime from
# /proc/<pid>/stat, in clock ticks, is printed beside it as a cross-check.
#
# Order: by default the floor runs first in every run. With --alternate (or SIDE_BY_SIDE_ORDER=
# alternate) the floor runs first in odd runs and Kelvora first in even runs.
#
# SETTLE_SECONDS (default 20) is the time from the start to the memory reading; a short one with
# a short cpu-seconds makes many quick runs for the start-up alone.
#
# Limits: a window has MAP_TIMEOUT seconds (default 30) to be mapped; a program that misses it,
# or exits before its measurement is over, is killed and its run reported as failed. Failed runs
# are left out of the medians and counted. Every process the script starts (the programs, the
# proxy, its sleeps) is ended when it exits, is interrupted or is terminated.
set -u

order=${SIDE_BY_SIDE_ORDER:-floor-first}
if [ "${1:-}" = "--alternate" ]; then
    order=alternate
    shift
fi
case "$order" in
floor-first | alternate) ;;
*)
    echo "SIDE_BY_SIDE_ORDER must be floor-first or alternate, not '$order'" >&2
    exit 2
    ;;
esac
build=${1:-build/default}
runs=${2:-3}
cpu_seconds=${3:-60}
map_timeout=${MAP_TIMEOUT:-30}
settle_seconds=${SETTLE_SECONDS:-20}
for value in "$runs" "$cpu_seconds" "$map_timeout" "$settle_seconds"; do
    case "$value" in
    '' | *[!0-9]* | 0)
        echo "runs, cpu-seconds, MAP_TIMEOUT and SETTLE_SECONDS are whole numbers above 0, not '$value'" >&2
        exit 2
        ;;
    esac
done
for file in "$build/kelvora" "$build/bench/floor_window"; do
    [ -x "$file" ] || { echo "no $file: build the default preset first" >&2; exit 2; }
done
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: run under xvfb-run" >&2; exit 2; }

work=$(mktemp -d)
pid=""     # the program being measured
proxy=""   # bench/count_x_requests.py
sleeper="" # the sleep being waited for
number=""  # the proxy's display number, once its cookie is added

# stop <pid>: TERM, then KILL if it is still there after 3 s; reaps it.
stop() {
    local p=$1
    kill -TERM "$p" 2>/dev/null || { wait "$p" 2>/dev/null; return 0; }
    for _ in $(seq 60); do
        kill -0 "$p" 2>/dev/null || break
        sleep 0.05
    done
    kill -KILL "$p" 2>/dev/null
    wait "$p" 2>/dev/null
    return 0
}

cleanup() {
    trap - EXIT INT TERM HUP
    [ -n "$sleeper" ] && kill "$sleeper" 2>/dev/null
    [ -n "$pid" ] && stop "$pid"
    [ -n "$proxy" ] && stop "$proxy"
    [ -n "$number" ] && xauth remove ":$number" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "interrupted" >&2; cleanup; exit 130' INT
trap 'cleanup; exit 143' TERM
trap 'cleanup; exit 129' HUP

# pause <seconds>: a sleep the traps can interrupt (bash runs a trap only between commands, and
# a foreground sleep would hold it back until it ends).
pause() {
    sleep "$1" &
    sleeper=$!
    wait "$sleeper"
    sleeper=""
}

hz=$(getconf CLK_TCK)
now_ns() { date +%s%N; }
# The same clock without starting a program: bash's microseconds since 1970, in nanoseconds.
clock_ns() { local t=${EPOCHREALTIME/[.,]/}; echo $((t * 1000)); }

# The proxy display: the first free number from 50, with the virtual display's cookie.
n=50
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
: >"$work/maps"
"$(dirname "$0")/count_x_requests.py" "$n" "$work/requests" "$work/maps" &
proxy=$!
number=$n
xauth add ":$number" . "$(xauth list "$DISPLAY" | awk '{print $3}' | head -n 1)"
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$number" ] && [ -e "$work/requests" ] && break; sleep 0.05; done
if ! [ -e "/tmp/.X11-unix/X$number" ] || ! [ -e "$work/requests" ]; then
    echo "the X request counter did not start within 5 s" >&2
    exit 1
fi
requests() { cat "$work/requests"; }

mkdir -p "$work/kelvora" "$work/floor"
cp "$build/kelvora" "$work/kelvora/kelvora"
cp "$build/bench/floor_window" "$work/floor/floor_window"

# cpu_ns <pid>: "<ns on CPU of the live threads> <tid:ns ...>", from each thread's schedstat.
cpu_ns() {
    local total=0 t v
    local -a each=()
    for t in /proc/"$1"/task/*; do
        read -r v _ 2>/dev/null <"$t/schedstat" || continue
        total=$((total + v))
        each+=("${t##*/}:$v")
    done
    echo "$total ${each[*]}"
}

# ended_threads "<tid:ns ...>" "<tid:ns ...>": how many threads of the first list are not in
# the second (their CPU time after the first reading is then not counted).
ended_threads() {
    local count=0 entry
    for entry in $1; do
        case " $2 " in *" ${entry%%:*}:"*) ;; *) count=$((count + 1)) ;; esac
    done
    echo "$count"
}

# measure <binary> <title pattern>: sets result to "startup_ms rss_kb cpu_percent cpu_ms_per_s
# requests_per_s stat_percent ended_threads", or failure to the reason and result to "".
# The window counts as mapped the moment the proxy passed on the program's MapWindow request:
# with no window manager the server maps it at once. (Polling for it with xdotool and xwininfo,
# as this did before, started two programs every few milliseconds beside the one measured.)
measure() {
    local binary=$1 title=$2 start mapped deadline t0 t1 c0 c1 s0 s1 r0 r1 rss elapsed settle
    local first_list second_list maps_before
    local -a maps
    result=""
    failure=""
    mapfile -t maps <"$work/maps"
    maps_before=${#maps[@]}
    start=$(now_ns)
    deadline=$((start + map_timeout * 1000000000))
    # Through the proxy, without shared-memory images: the proxy cannot pass on the file
    # descriptors that MIT-SHM sends. Both programs run so.
    # What the program says is kept: a failed run shows its last lines.
    (cd / && DISPLAY=":$number" QT_XCB_NO_MITSHM=1 exec "$binary") 2>"$work/stderr" &
    pid=$!
    while :; do
        mapfile -t maps <"$work/maps"
        if [ "${#maps[@]}" -gt "$maps_before" ]; then
            mapped=${maps[$maps_before]%% *}
            break
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            failure="exited before its window was mapped"
            break
        fi
        if [ "$(clock_ns)" -ge "$deadline" ]; then
            failure="window not mapped within $map_timeout s"
            break
        fi
        # The time comes from the proxy, so a slow look does not change it.
        sleep 0.05
    done
    # The window mapped is the program's own.
    if [ -z "$failure" ] && ! timeout 5 xdotool search --sync --onlyvisible --name "$title" >/dev/null 2>&1; then
        failure="the window mapped is not titled $title"
    fi
    if [ -z "$failure" ]; then
        settle=$(awk -v a="$start" -v b="$mapped" -v s="$settle_seconds" 'BEGIN {d = s - (b - a) / 1e9; printf "%.3f", (d > 0 ? d : 0)}')
        pause "$settle"
        rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status 2>/dev/null)
        read -r c0 first_list < <(cpu_ns "$pid")
        s0=$(awk '{print $14 + $15}' /proc/$pid/stat 2>/dev/null)
        t0=$(now_ns)
        r0=$(requests)
        pause "$cpu_seconds"
        read -r c1 second_list < <(cpu_ns "$pid")
        s1=$(awk '{print $14 + $15}' /proc/$pid/stat 2>/dev/null)
        t1=$(now_ns)
        r1=$(requests)
        if [ -z "$rss" ] || [ -z "$s0" ] || [ -z "$s1" ] || ! kill -0 "$pid" 2>/dev/null; then
            failure="exited while it was measured"
        fi
    fi
    stop "$pid"
    pid=""
    [ -n "$failure" ] && return 1
    elapsed=$((t1 - t0))
    result="$(( (mapped - start) / 1000000 )) $rss"
    result+=" $(awk -v d=$((c1 - c0)) -v e="$elapsed" 'BEGIN {printf "%.3f %.3f", 100 * d / e, 1000 * d / e}')"
    result+=" $(awk -v d=$((r1 - r0)) -v e="$elapsed" 'BEGIN {printf "%.2f", d / (e / 1e9)}')"
    result+=" $(awk -v d=$((s1 - s0)) -v hz="$hz" -v e="$elapsed" 'BEGIN {printf "%.3f", 100 * d / hz / (e / 1e9)}')"
    result+=" $(ended_threads "$first_list" "$second_list")"
    return 0
}

median() { sort -n | awk '{a[NR] = $1} END {if (NR == 0) print "-"; else print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

failed_floor=0
failed_kelvora=0
: >"$work/floor.txt"
: >"$work/kelvora.txt"
# one <run> <name>: measures one program and prints its line.
one() {
    local run=$1 name=$2 label s m c ms x st ended note=""
    if [ "$name" = floor ]; then
        label="floor:  "
        measure "$work/floor/floor_window" '^Floor  $'
    else
        label="kelvora:"
        measure "$work/kelvora/kelvora" '^Kelvora  $'
    fi
    if [ -z "$result" ]; then
        echo "run $run $label failed: $failure"
        [ -s "$work/stderr" ] && tail -n 5 "$work/stderr" | sed 's/^/    /'
        if [ "$name" = floor ]; then failed_floor=$((failed_floor + 1)); else failed_kelvora=$((failed_kelvora + 1)); fi
        return
    fi
    read -r s m c ms x st ended <<<"$result"
    [ "$ended" -gt 0 ] && note=", $ended thread(s) ended during the idle window"
    echo "run $run $label start-up ${s} ms, resident ${m} kB, idle CPU ${c} % (${ms} ms/s; /proc stat ${st} %), ${x} X requests/s$note"
    echo "$s $m $c $ms $x $st" >>"$work/$name.txt"
}

for run in $(seq "$runs"); do
    if [ "$order" = alternate ] && [ $((run % 2)) -eq 0 ]; then
        one "$run" kelvora
        one "$run" floor
    else
        one "$run" floor
        one "$run" kelvora
    fi
done

echo
printf '%-34s %10s %10s %8s\n' "median of $runs runs" floor kelvora ratio
column=0
for name in "start-up to mapped (ms)" "resident after $settle_seconds s (kB)" "idle CPU over ${cpu_seconds} s (%)" \
    "idle CPU (ms per s)" "X requests per second" "idle CPU, /proc stat (%)"; do
    column=$((column + 1))
    f=$(awk -v c="$column" '{print $c}' "$work/floor.txt" | median)
    k=$(awk -v c="$column" '{print $c}' "$work/kelvora.txt" | median)
    ratio=$(awk -v f="$f" -v k="$k" 'BEGIN { if (f != "-" && k != "-" && f > 0) printf "%.2f", k / f; else print "-" }')
    printf '%-34s %10s %10s %8s\n' "$name" "$f" "$k" "$ratio"
done
echo "failed runs: floor $failed_floor of $runs, kelvora $failed_kelvora of $runs (left out of the medians)"
echo "order: $order"
