#!/bin/bash
# Start-up and memory of the real program under a virtual X server:
#   xvfb-run -a bench/startup_and_memory.sh build/default/kelvora [seconds-of-ticking]
# Prints the time from exec to the main window being mapped and viewable (five runs), and
# the resident memory after the given time of ticking (default 60 s).
set -u
binary=$1
ticking=${2:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$binary" "$work/kelvora"

startup_once() {
    local start end pid wid
    start=$(date +%s%N)
    "$work/kelvora" 2>/dev/null &
    pid=$!
    while :; do
        wid=$(xdotool search --onlyvisible --name '^Kelvora  $' 2>/dev/null | head -n 1)
        [ -n "$wid" ] && xwininfo -id "$wid" 2>/dev/null | grep -q IsViewable && break
        sleep 0.005
    done
    end=$(date +%s%N)
    echo "$pid $(( (end - start) / 1000000 ))"
}

for run in 1 2 3 4 5; do
    read -r pid ms < <(startup_once)
    echo "start-up to a viewable main window, run $run: ${ms} ms"
    if [ "$run" -lt 5 ]; then kill "$pid"; wait "$pid" 2>/dev/null; fi
done

sleep "$ticking"
echo "resident memory after ${ticking} s of ticking: $(grep VmRSS /proc/"$pid"/status | awk '{print $2, $3}')"
echo "peak resident memory: $(grep VmHWM /proc/"$pid"/status | awk '{print $2, $3}')"
echo "shared libraries mapped: $(awk '$6 ~ /\.so/ {print $6}' /proc/"$pid"/maps | sort -u | wc -l)"
kill "$pid"
