#!/bin/bash
# Unpacks the Debian packages of build/deb (make deb) into a temporary root, never into the
# machine's own /usr, and runs the unpacked /usr/bin/kelvora there: it finds its parts in
# usr/lib/kelvora, its main window ticks, and it keeps its settings and its log in the user's
# data folder ($XDG_DATA_HOME/kelvora), leaving the unpacked tree as it was.
#   unpacked_package.sh <folder of the .deb files> <kelvora_grab_window>
set -u

. "$(dirname "$0")/common.sh"
debs=$1
grab=$2

shopt -s nullglob
packages=("$debs"/kelvora_*.deb "$debs"/kelvora-browser_*.deb)
if [ "${#packages[@]}" -ne 2 ]; then
    echo "no packages in $debs: make deb builds them"
    exit 77
fi

root=$work/root
for deb in "${packages[@]}"; do
    dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x $deb failed"
done
[ -x "$root/usr/bin/kelvora" ] || fail "the package holds no usr/bin/kelvora"
[ -f "$root/usr/lib/kelvora/kelvora-print.so" ] || fail "the print part is not in usr/lib/kelvora"
[ -f "$root/usr/lib/kelvora/kelvora-browser.so" ] || fail "the browser part is not in usr/lib/kelvora"
# The user guide, the maker's web page for now, where the program looks for it: outside
# usr/share/doc, which a system may leave out, with every picture it shows.
guide=$root/usr/share/kelvora/guide/index.html
[ -f "$guide" ] || fail "the package holds no usr/share/kelvora/guide/index.html"
grep -q '<title>Kelvora user guide</title>' "$guide" || fail "usr/share/kelvora/guide/index.html is not the user guide"
for picture in $(grep -o '<img src="[^"]*"' "$guide" | sed 's/<img src="//; s/"$//'); do
    [ -f "$root/usr/share/kelvora/guide/$picture" ] || fail "the guide's picture $picture is not in the package"
done
unpacked=$(cd "$root" && find . | sort)

export HOME=$work/home XDG_DATA_HOME=$work/data
mkdir -p "$HOME" "$XDG_DATA_HOME/kelvora"
printf ' 2 \r\n' > "$XDG_DATA_HOME/kelvora/Zone"
printf 'W077.50\r\n' > "$XDG_DATA_HOME/kelvora/Userlongitude"

start_kelvora "$root/usr/bin/kelvora" "$work/stderr"
main=$(find_window '^Kelvora  $') || fail "no main window titled 'Kelvora  ' appeared within 20 seconds"
echo "window $main appeared"

# The face changes from one second to the next: two pictures of the window 1.5 s apart differ.
sleep 1
"$grab" "$main" "$work/first.png" 2>>"$work/grab.log" || fail "the main window could not be grabbed"
sleep 1.5
"$grab" "$main" "$work/second.png" 2>>"$work/grab.log" || fail "the main window could not be grabbed"
cmp -s "$work/first.png" "$work/second.png" && fail "the main window did not change in 1.5 seconds: no tick"
kill -0 "$pid" 2>/dev/null || fail "the program ended while ticking"

# Space on the capture button, focused at start: the record goes to the user's data folder and
# shows the zone and the longitude stored there: local time 5 hours behind UTC (4 with daylight
# saving), as in Eastern time, and LST 5 h 10 min behind GST (77.5 degrees west).
keys_to "$main" space
log=$XDG_DATA_HOME/kelvora/EventLog
for _ in $(seq 20); do
    [ -s "$log" ] && break
    sleep 0.1
done
[ -s "$log" ] || fail "the capture wrote no EventLog into $XDG_DATA_HOME/kelvora"
record=$work/record
tr -d '\r' <"$log" >"$record"
seconds() { awk -v kind="$1" '$NF == kind { gsub(/[hms]/, "", $1); gsub(/[hms]/, "", $2); gsub(/[hms]/, "", $3);
                                                print $1 * 3600 + $2 * 60 + $3; exit }' "$record"; }
gst=$(seconds GST)
lst=$(seconds LST)
[ -n "$gst" ] && [ -n "$lst" ] || fail "the record has no sidereal times: $(cat "$log")"
[ $(( (gst - lst + 86400) % 86400 )) -eq 18600 ] || fail "LST is not 5 h 10 min behind GST, so the stored longitude W 077.50 was not used: $(cat "$log")"
local_hours=$(awk 'NR == 1 { print $(NF - 1) }' "$record")
utc_hours=$(awk 'NR == 2 { print $(NF - 1) }' "$record")
offset=$(awk -v l="$local_hours" -v u="$utc_hours" 'BEGIN { d = u - l; if (d < 0) d += 24; printf "%.2f", d }')
[ "$offset" = "5.00" ] || [ "$offset" = "4.00" ] || fail "local time is not Eastern ($offset hours behind UTC), so the stored zone was not used: $(cat "$log")"

for _ in 1 2 3; do
    keys_to "$main" alt+f c
    wait_for_end 5 && break
done
wait_for_end 0 || fail "File > Close did not end the program"
exited_cleanly
[ "$(cd "$root" && find . | sort)" = "$unpacked" ] || fail "the program wrote into the unpacked tree: $(cd "$root" && find . | sort | diff <(echo "$unpacked") -)"
[ "$(od -An -tx1 "$XDG_DATA_HOME/kelvora/Zone" | tr -d ' \n')" = "2032200d0a" ] || fail "Zone was changed"
echo "PASS"
