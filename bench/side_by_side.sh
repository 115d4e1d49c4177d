#!/bin/bash
# Kelvora against the floor (bench/floor_window: one window, eleven labels, five status panels,
# a one-second timer), started alternately under one virtual X server, several times each:
#   xvfb-run -a -s "-screen 0 1280x1024x24" bench/side_by_side.sh build/default [runs] [cpu-seconds]
# For each program: the time from exec to its main window mapped and viewable, the resident
# memory 20 s after the start, and, over the next cpu-seconds (default 60) while it sits idle,
# the CPU time it takes and the X requests it sends (counted by bench/count_x_requests.py, a
# proxy display in front of the virtual one). Prints every run, the medians and the ratios
# Kelvora / floor.
set -u

build=${1:-build/default}
runs=${2:-3}
cpu_seconds=${3:-60}
work=$(mktemp -d)
pid=""
proxy=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$proxy" ] && kill "$proxy" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
hz=$(getconf CLK_TCK)

# The proxy display: the first free number from 50, with the virtual display's cookie.
number=50
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
"$(dirname "$0")/count_x_requests.py" "$number" "$work/requests" &
proxy=$!
xauth add ":$number" . "$(xauth list "$DISPLAY" | awk '{print $3}' | head -n 1)"
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$number" ] && [ -e "$work/requests" ] && break; sleep 0.05; done
requests() { cat "$work/requests"; }

mkdir -p "$work/kelvora" "$work/floor"
cp "$build/kelvora" "$work/kelvora/kelvora"
cp "$build/bench/floor_window" "$work/floor/floor_window"

# measure <name> <binary> <title pattern>: prints "startup_ms rss_kb cpu_percent requests_per_s"
measure() {
    local binary=$2 title=$3 start mapped wid t0 t1 r0 r1 rss
    start=$(date +%s%N)
    # Through the proxy, without shared-memory images: the proxy cannot pass on the file
    # descriptors that MIT-SHM sends. Both programs run so.
    (cd / && DISPLAY=":$number" QT_XCB_NO_MITSHM=1 exec "$binary") 2>/dev/null &
    pid=$!
    while :; do
        wid=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1)
        [ -n "$wid" ] && xwininfo -id "$wid" 2>/dev/null | grep -q IsViewable && break
        sleep 0.005
    done
    mapped=$(date +%s%N)
    sleep "$(awk -v a="$start" -v b="$mapped" 'BEGIN {printf "%.3f", 20 - (b - a) / 1e9}')"
    rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
    t0=$(awk '{print $14 + $15}' /proc/$pid/stat)
    r0=$(requests)
    sleep "$cpu_seconds"
    t1=$(awk '{print $14 + $15}' /proc/$pid/stat)
    r1=$(requests)
    kill "$pid"
    wait "$pid" 2>/dev/null
    pid=""
    echo "$(( (mapped - start) / 1000000 )) $rss" \
        "$(awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$cpu_seconds" 'BEGIN {printf "%.3f", 100 * d / hz / s}')" \
        "$(awk -v d=$((r1 - r0)) -v s="$cpu_seconds" 'BEGIN {printf "%.2f", d / s}')"
}

median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

: >"$work/floor.txt"
: >"$work/kelvora.txt"
for run in $(seq "$runs"); do
    read -r s m c x < <(measure floor "$work/floor/floor_window" '^Floor  $')
    echo "run $run floor:   start-up ${s} ms, resident ${m} kB, idle CPU ${c} %, ${x} X requests/s"
    echo "$s $m $c $x" >>"$work/floor.txt"
    read -r s m c x < <(measure kelvora "$work/kelvora/kelvora" '^Kelvora  $')
    echo "run $run kelvora: start-up ${s} ms, resident ${m} kB, idle CPU ${c} %, ${x} X requests/s"
    echo "$s $m $c $x" >>"$work/kelvora.txt"
done

echo
printf '%-30s %10s %10s %8s\n' "median of $runs runs" floor kelvora ratio
for column in 1 2 3 4; do
    name=$(echo "start-up to mapped (ms)|resident after 20 s (kB)|idle CPU over ${cpu_seconds} s (%)|X requests per second" | cut -d'|' -f"$column")
    f=$(awk -v c="$column" '{print $c}' "$work/floor.txt" | median)
    k=$(awk -v c="$column" '{print $c}' "$work/kelvora.txt" | median)
    ratio=$(echo "$f" | awk -v k="$k" '{ if ($1 > 0) printf "%.2f", k / $1; else print "-" }')
    printf '%-30s %10s %10s %8s\n' "$name" "$f" "$k" "$ratio"
done
