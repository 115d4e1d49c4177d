#!/bin/bash
# Kelvora against the floor (bench/floor_window: one window, eleven labels, five status panels,
# a one-second timer), started alternately under one virtual X server, several times each:
#   xvfb-run -a -s "-screen 0 1280x1024x24" bench/side_by_side.sh build/default [runs] [cpu-seconds]
# For each program: the time from exec to its main window mapped and viewable, the resident
# memory 20 s after the start, and the CPU time it takes while idle over the next cpu-seconds
# (default 60). Prints every run, the medians and the ratios Kelvora / floor.
set -u

build=${1:-build/default}
runs=${2:-3}
cpu_seconds=${3:-60}
work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
hz=$(getconf CLK_TCK)

mkdir -p "$work/kelvora" "$work/floor"
cp "$build/kelvora" "$work/kelvora/kelvora"
cp "$build/bench/floor_window" "$work/floor/floor_window"

# measure <name> <binary> <title pattern>: prints "startup_ms rss_kb cpu_percent"
measure() {
    local binary=$2 title=$3 start mapped wid t0 t1 rss
    start=$(date +%s%N)
    (cd / && exec "$binary") 2>/dev/null &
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
    sleep "$cpu_seconds"
    t1=$(awk '{print $14 + $15}' /proc/$pid/stat)
    kill "$pid"
    wait "$pid" 2>/dev/null
    pid=""
    echo "$(( (mapped - start) / 1000000 )) $rss $(awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$cpu_seconds" 'BEGIN {printf "%.3f", 100 * d / hz / s}')"
}

median() { sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

: >"$work/floor.txt"
: >"$work/kelvora.txt"
for run in $(seq "$runs"); do
    read -r s m c < <(measure floor "$work/floor/floor_window" '^Floor  $')
    echo "run $run floor:   start-up ${s} ms, resident ${m} kB, idle CPU ${c} %"
    echo "$s $m $c" >>"$work/floor.txt"
    read -r s m c < <(measure kelvora "$work/kelvora/kelvora" '^Kelvora  $')
    echo "run $run kelvora: start-up ${s} ms, resident ${m} kB, idle CPU ${c} %"
    echo "$s $m $c" >>"$work/kelvora.txt"
done

echo
printf '%-26s %10s %10s %8s\n' "median of $runs runs" floor kelvora ratio
for column in 1 2 3; do
    name=$(echo "start-up to mapped (ms)|resident after 20 s (kB)|idle CPU over ${cpu_seconds} s (%)" | cut -d'|' -f"$column")
    f=$(awk -v c="$column" '{print $c}' "$work/floor.txt" | median)
    k=$(awk -v c="$column" '{print $c}' "$work/kelvora.txt" | median)
    ratio=$(echo "$f" | awk -v k="$k" '{ if ($1 > 0) printf "%.2f", k / $1; else print "-" }')
    printf '%-26s %10s %10s %8s\n' "$name" "$f" "$k" "$ratio"
done
