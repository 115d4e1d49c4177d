#!/bin/bash
# What the real program asks of the window manager, read back from the X server as a window
# manager reads it: the information window (Info > About Time) withholds the move function
# and keeps the close button, while the main window can be moved; a browser window (when its
# part is given) has no taskbar button or pager entry and is a utility window of the main
# window.
# Usage: window_hints.sh <binary> [<browser plugin>]
set -u

# motif_functions <window>: the functions word of _MOTIF_WM_HINTS when its flags say it is set.
motif_functions() {
    local values
    values=$(xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ' ')
    local flags=${values%%,*}
    local rest=${values#*,}
    [ $((flags & 1)) -eq 1 ] || { echo "unset"; return; }
    echo $((${rest%%,*}))
}

. "$(dirname "$0")/common.sh"
start_in_program_directory "$1" "${2:-}"
with_browser=${2:+yes}
sleep 1

move=4 close=32
functions=$(motif_functions "$main")
[ "$functions" = unset ] || [ $((functions & move)) -ne 0 ] || fail "the main window cannot be moved (functions $functions)"

keys_to "$main" alt+i Down Return
info=$(find_window '^Information$') || fail "About Time opened no information window"
sleep 0.5
functions=$(motif_functions "$info")
[ "$functions" != unset ] || fail "the information window asks nothing of the window manager"
[ $((functions & move)) -eq 0 ] || fail "the information window can be moved (functions $functions)"
[ $((functions & close)) -ne 0 ] || fail "the information window lost its close button (functions $functions)"
echo "information window: functions $functions, no move"

if [ -n "$with_browser" ]; then
    before=$(xdotool search --onlyvisible --pid "$pid" | sort)
    keys_to "$main" ctrl+w
    browser=""
    for _ in $(seq 300); do
        browser=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --pid "$pid" | sort) | head -n 1)
        [ -n "$browser" ] && break
        sleep 0.1
    done
    [ -n "$browser" ] || fail "Ctrl+W opened no browser window"
    sleep 1
    state=$(xprop -id "$browser" _NET_WM_STATE)
    [[ $state == *_NET_WM_STATE_SKIP_TASKBAR* ]] || fail "the browser window has a taskbar button: $state"
    [[ $state == *_NET_WM_STATE_SKIP_PAGER* ]] || fail "the browser window is listed by the pager: $state"
    type=$(xprop -id "$browser" _NET_WM_WINDOW_TYPE)
    [[ $type == *_NET_WM_WINDOW_TYPE_UTILITY* ]] || fail "the browser window is no utility window: $type"
    transient=$(xprop -id "$browser" WM_TRANSIENT_FOR)
    [[ $transient == *"window id #"* ]] || fail "the browser window belongs to no window: $transient"
    echo "browser window: $state"
fi
echo "PASS"
