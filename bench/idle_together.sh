#!/bin/bash
# Idle CPU of the floor (bench/floor_window) and Kelvora measured at the same time: both are
# started together under one virtual X server, left 10 s to settle, and the time on CPU the
# scheduler accounts for all their threads (/proc/<pid>/task/*/schedstat) is read over the
# same window of seconds, so whatever else the machine does falls on both alike. Repeated
# rounds times; prints each round and the ratio Kelvora / floor.
#   xvfb-run -a -s "-screen 0 1280x1024x24" bench/idle_together.sh build/default [rounds] [seconds]
set -u

build=${1:-build/default}
rounds=${2:-3}
seconds=${3:-100}
work=$(mktemp -d)
pids=()
cleanup() {
    [ "${#pids[@]}" -gt 0 ] && kill "${pids[@]}" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$work/kelvora" "$work/floor"
cp "$build/kelvora" "$work/kelvora/kelvora"
cp "$build/bench/floor_window" "$work/floor/floor_window"

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s + 0}'; }

for round in $(seq "$rounds"); do
    pids=()
    for binary in "$work/floor/floor_window" "$work/kelvora/kelvora"; do
        (cd / && exec "$binary") 2>/dev/null &
        pids+=($!)
    done
    sleep 10
    f0=$(cpu_ns "${pids[0]}")
    k0=$(cpu_ns "${pids[1]}")
    sleep "$seconds"
    f1=$(cpu_ns "${pids[0]}")
    k1=$(cpu_ns "${pids[1]}")
    kill "${pids[@]}" 2>/dev/null
    wait "${pids[@]}" 2>/dev/null
    pids=()
    awk -v r="$round" -v s="$seconds" -v f=$((f1 - f0)) -v k=$((k1 - k0)) 'BEGIN {
        printf "round %d over %d s: floor %.3f ms/s, kelvora %.3f ms/s, ratio %.2f\n", r, s, f / 1e6 / s, k / 1e6 / s, (f > 0 ? k / f : 0)
    }'
done
