#!/bin/bash
# Installs the build into a temporary prefix (with a blank in its name, as a home directory
# may have) and into a staging directory, and checks what was installed: the program in its
# own directory with its parts and a working link to it, a desktop entry that
# desktop-file-validate accepts and that starts that program, metainfo that appstreamcli
# accepts and that names the entry, and the icon as SVG and as PNGs of the sizes their
# directories name.
set -u

build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
        exit 77
    fi
done

id=org.kelvora.Kelvora
prefix="$work/home dir/.local"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 \
    || { cat "$work/install.log"; echo "FAIL: cmake --install failed"; exit 1; }

# The program and its directory.
program="$prefix/opt/kelvora/kelvora"
[ -x "$program" ] || fail "no executable at opt/kelvora/kelvora"
[ -L "$prefix/bin/kelvora" ] || fail "bin/kelvora is not a link"
[ "$(readlink -f "$prefix/bin/kelvora")" = "$(readlink -f "$program")" ] \
    || fail "bin/kelvora does not lead to the program"
# Beside it only its parts loaded with their first use (the printer always, the browser's
# web view where Qt WebEngine was there to build it) and the user guide.
[ -f "$prefix/opt/kelvora/kelvora-print.so" ] || fail "no kelvora-print.so beside the program"
if [ -f "$build/kelvora-browser.so" ]; then
    [ -f "$prefix/opt/kelvora/kelvora-browser.so" ] || fail "no kelvora-browser.so beside the program"
fi
extra=$(ls -A "$prefix/opt/kelvora" | grep -vx -e kelvora -e kelvora-print.so -e kelvora-browser.so -e guide)
[ -z "$extra" ] || fail "the program directory holds more than the program, its parts and its guide: $extra"

# The user guide beside the program, where the web-site item and the About message find it,
# with every picture it shows.
guide="$prefix/opt/kelvora/guide/index.html"
source_dir="$(dirname "$0")/../.."
if [ -f "$guide" ]; then
    cmp -s "$guide" "$source_dir/docs/guide/index.html" \
        || fail "opt/kelvora/guide/index.html is not docs/guide/index.html"
    pictures=0
    for picture in $(grep -o '<img src="[^"]*"' "$guide" | sed 's/<img src="//; s/"$//'); do
        pictures=$((pictures + 1))
        cmp -s "$prefix/opt/kelvora/guide/$picture" "$source_dir/docs/$picture" \
            || fail "the guide's picture $picture is not installed beside it"
    done
    [ "$pictures" -ge 1 ] || fail "the installed guide shows no picture"
else
    fail "no guide at opt/kelvora/guide/index.html"
fi

# The desktop entry.
entry="$prefix/share/applications/$id.desktop"
if [ -f "$entry" ]; then
    echo "--- desktop-file-validate"
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
    grep -qx "Exec=\"$program\"" "$entry" || fail "Exec does not start $program: $(grep ^Exec= "$entry")"
    grep -qx 'Categories=Education;Science;Astronomy;Clock;' "$entry" || fail "wrong Categories"
    grep -qx "Icon=$id" "$entry" || fail "the entry does not name the icon $id"
    # The capture offered as a desktop action, reaching the running clock of that program.
    grep -qx 'Actions=capture;' "$entry" || fail "the entry offers no capture action"
    sed -n '/^\[Desktop Action capture\]$/,$p' "$entry" | grep -qx 'Name=Capture Event Time' \
        || fail "the capture action is not named 'Capture Event Time'"
    sed -n '/^\[Desktop Action capture\]$/,$p' "$entry" | grep -qx "Exec=\"$program\" --capture" \
        || fail "the capture action does not run $program --capture"
else
    fail "no desktop entry at share/applications/$id.desktop"
fi

# The metainfo.
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
if [ -f "$metainfo" ]; then
    echo "--- appstreamcli validate --no-net"
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
        || fail "the metainfo does not launch $id.desktop"
    grep -q "<image type=\"source\" width=\"[1-9][0-9]*\" height=\"[1-9][0-9]*\">https://" "$metainfo" \
        || fail "the metainfo has no screenshot with its size"
else
    fail "no metainfo at share/metainfo/$id.metainfo.xml"
fi

# The icons: the SVG as it is in the sources, and every PNG of the size its directory names.
icons="$prefix/share/icons/hicolor"
cmp -s "$icons/scalable/apps/$id.svg" "$(dirname "$0")/../../resources/kelvora.svg" \
    || fail "the scalable icon is not resources/kelvora.svg"
pngs=0
for png in "$icons"/*x*/apps/"$id.png"; do
    [ -f "$png" ] || continue
    pngs=$((pngs + 1))
    size=$(basename "$(dirname "$(dirname "$png")")")
    # Bytes 16 to 23 of a PNG: width and height, four bytes each, big-endian.
    read -r w h < <(od -An -j16 -N8 -tu1 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "${w}x${h}" = "$size" ] || fail "$size/apps/$id.png is ${w}x${h}"
    [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$size icon is no PNG"
done
[ "$pngs" -ge 4 ] || fail "only $pngs PNG icons installed"
for size in 16x16 32x32 48x48 256x256; do
    [ -f "$icons/$size/apps/$id.png" ] || fail "no $size icon"
done

# A staged install (as a package build does it): the same files under DESTDIR, the link
# still leading to the program inside the stage.
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr/local >"$work/stage.log" 2>&1 \
    || { cat "$work/stage.log"; fail "staged install failed"; }
[ "$(readlink -f "$work/stage/usr/local/bin/kelvora")" = "$(readlink -f "$work/stage/usr/local/opt/kelvora/kelvora")" ] \
    || fail "the staged bin/kelvora does not lead to the staged program"
grep -qx 'Exec=/usr/local/opt/kelvora/kelvora' "$work/stage/usr/local/share/applications/$id.desktop" \
    || fail "the staged entry does not start /usr/local/opt/kelvora/kelvora"
grep -qx 'Exec=/usr/local/opt/kelvora/kelvora --capture' "$work/stage/usr/local/share/applications/$id.desktop" \
    || fail "the staged entry's capture action does not run /usr/local/opt/kelvora/kelvora --capture"
desktop-file-validate "$work/stage/usr/local/share/applications/$id.desktop" \
    || fail "desktop-file-validate rejects the staged desktop entry"
[ -f "$work/stage/usr/local/opt/kelvora/guide/index.html" ] || fail "the staged install has no guide beside the program"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
