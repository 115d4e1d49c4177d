#!/bin/bash
# Kelvora against the floor (bench/floor_window) as native Wayland clients, started alternately
# under one headless compositor:
#   dbus-run-session -- tests/e2e/under_weston.sh bench/wayland_side_by_side.sh build/default [runs] [cpu-seconds]
# For each program and run, two starts: one with its protocol trace (WAYLAND_DEBUG=client, to a
# file) for the time from exec to its first frame committed after the compositor configured the
# window, the moment a Wayland window is mapped; then one without the trace for the resident
# memory SETTLE_SECONDS (default 20) after the start and the CPU time it takes over the next
# cpu-seconds (default 60) while it sits idle (schedstat, summed over its threads). The floor
# runs first in odd runs, Kelvora in even ones. Prints every run, the medians and the ratios
# Kelvora / floor.
set -u

build=${1:-build/default}
runs=${2:-5}
cpu_seconds=${3:-60}
settle_seconds=${SETTLE_SECONDS:-20}
map_timeout=30
for value in "$runs" "$cpu_seconds" "$settle_seconds"; do
    case "$value" in
    '' | *[!0-9]* | 0)
        echo "runs, cpu-seconds and SETTLE_SECONDS are whole numbers above 0, not '$value'" >&2
        exit 2
        ;;
    esac
done
for file in "$build/kelvora" "$build/bench/floor_window"; do
    [ -x "$file" ] || { echo "no $file: build the default preset first" >&2; exit 2; }
done
[ -n "${WAYLAND_DISPLAY:-}" ] || { echo "no WAYLAND_DISPLAY: run under tests/e2e/under_weston.sh" >&2; exit 2; }

work=$(mktemp -d)
pid=""
stop() {
    kill -TERM "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}
cleanup() {
    [ -n "$pid" ] && stop "$pid"
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/kelvora" "$work/floor"
cp "$build/kelvora" "$work/kelvora/kelvora"
cp "$build/bench/floor_window" "$work/floor/floor_window"
now_ns() { date +%s%N; }

cpu_ns() {
    local total=0 t v
    for t in /proc/"$1"/task/*; do
        read -r v _ 2>/dev/null <"$t/schedstat" || continue
        total=$((total + v))
    done
    echo "$total"
}

# startup_ms <binary>: from exec to the first commit after the first ack_configure, read from
# the stamp the protocol trace puts on that request: the microseconds of the real-time clock,
# modulo 2^32 (they wrap every 71.6 minutes), printed as milliseconds. The trace is only looked
# at every 50 ms, which does not change the time read from it, and leaves the start alone.
startup_ms() {
    local start start_us deadline stamp stamp_us
    # Emptied before the start: the program's own redirection happens in the background, and
    # the first poll could otherwise read the trace of the run before.
    : >"$work/trace"
    start=$(now_ns)
    start_us=$(( (start / 1000) % 4294967296 ))
    deadline=$((start + map_timeout * 1000000000))
    (cd / && WAYLAND_DEBUG=client exec "$1") 2>>"$work/trace" &
    pid=$!
    while ! stamp=$(awk '/ack_configure/ {configured = 1}
                         configured && /wl_surface@[0-9]+\.commit\(\)/ {
                             match($0, /\[ *[0-9]+\.[0-9]+\]/)
                             stamp = substr($0, RSTART + 1, RLENGTH - 2)
                             gsub(/ /, "", stamp)
                             print stamp
                             found = 1
                             exit
                         }
                         END {exit !found}' "$work/trace" 2>/dev/null); do
        if [ "$(now_ns)" -ge "$deadline" ] || ! kill -0 "$pid" 2>/dev/null; then
            stop "$pid"
            pid=""
            echo "-"
            return
        fi
        sleep 0.05
    done
    stamp_us=$((10#${stamp%.*} * 1000 + 10#${stamp#*.}))
    awk -v d=$(( (stamp_us - start_us + 4294967296) % 4294967296 )) 'BEGIN {printf "%.1f\n", d / 1000}'
    stop "$pid"
    pid=""
}

# idle <binary>: "<rss kB> <CPU ms per s>".
idle() {
    local c0 c1 t0 t1 rss
    (cd / && exec "$1") 2>/dev/null &
    pid=$!
    sleep "$settle_seconds"
    rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status 2>/dev/null)
    c0=$(cpu_ns "$pid")
    t0=$(now_ns)
    sleep "$cpu_seconds"
    c1=$(cpu_ns "$pid")
    t1=$(now_ns)
    stop "$pid"
    pid=""
    echo "$rss $(awk -v d=$((c1 - c0)) -v e=$((t1 - t0)) 'BEGIN {printf "%.3f", 1000 * d / e}')"
}

median() { sort -n | awk '{a[NR] = $1} END {if (NR == 0) print "-"; else print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

: >"$work/floor.rows"
: >"$work/kelvora.rows"
for run in $(seq "$runs"); do
    if [ $((run % 2)) -eq 1 ]; then order="floor kelvora"; else order="kelvora floor"; fi
    for program in $order; do
        if [ "$program" = floor ]; then binary="$work/floor/floor_window"; else binary="$work/kelvora/kelvora"; fi
        ms=$(startup_ms "$binary")
        read -r rss cpu < <(idle "$binary")
        echo "run $run $program: start-up ${ms} ms, resident ${rss} kB, idle CPU ${cpu} ms/s"
        echo "$ms $rss $cpu" >>"$work/$program.rows"
    done
done

for program in floor kelvora; do
    read -r "${program}_ms" < <(awk '$1 != "-" {print $1}' "$work/$program.rows" | median)
    read -r "${program}_rss" < <(awk '{print $2}' "$work/$program.rows" | median)
    read -r "${program}_cpu" < <(awk '{print $3}' "$work/$program.rows" | median)
done
echo "medians, floor: start-up $floor_ms ms, resident $floor_rss kB, idle CPU $floor_cpu ms/s"
echo "medians, kelvora: start-up $kelvora_ms ms, resident $kelvora_rss kB, idle CPU $kelvora_cpu ms/s"
awk -v a="$kelvora_ms" -v b="$floor_ms" -v c="$kelvora_rss" -v d="$floor_rss" -v e="$kelvora_cpu" -v f="$floor_cpu" \
    'BEGIN {printf "ratios kelvora / floor: start-up %.2f, memory %.2f, idle CPU %.2f\n", a / b, c / d, e / f}'
