#!/bin/bash
# The command line without any display: --help and --version answer on standard output and
# exit 0, Qt's own options pass, and an unknown option or a stray argument is refused on
# standard error with exit status 2, before anything needs a display.
set -u
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run <arguments>...: runs the program with no display at all; sets status, out and err.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" "$@" >"$work/out" 2>"$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

fail() {
    echo "FAIL: $*"
    echo "--- standard output:"; cat "$work/out"
    echo "--- standard error:"; cat "$work/err"
    exit 1
}

for help in --help -h; do
    run "$help"
    [ "$status" -eq 0 ] || fail "$help: exit status $status"
    [ -z "$err" ] || fail "$help: wrote to standard error"
    for option in --capture --help --version; do
        grep -q -- "$option" <<<"$out" || fail "$help: the help does not name $option"
    done
    head -n 1 <<<"$out" | grep -q '^Usage: kelvora' || fail "$help: the help does not start with its usage"
done

for version in --version -v; do
    run "$version"
    [ "$status" -eq 0 ] || fail "$version: exit status $status"
    [ "$out" = "Kelvora 3.3.2" ] || fail "$version: printed '$out'"
    [ -z "$err" ] || fail "$version: wrote to standard error"
done

# Qt's options, with one dash or two and with their values, pass through to Qt.
run -platform offscreen --style=fusion -qwindowgeometry 100x100+0+0 -reverse -display :99 --version
[ "$status" -eq 0 ] && [ "$out" = "Kelvora 3.3.2" ] || fail "Qt's options were not let through (status $status)"

for refused in --bogus -x "--capture --bogus" "--version --bogus" stray -style; do
    # shellcheck disable=SC2086  # the words of a row are separate arguments
    run $refused
    [ "$status" -eq 2 ] || fail "'$refused': exit status $status, not 2"
    [ -z "$out" ] || fail "'$refused': wrote to standard output"
    [[ "$err" == kelvora:*"Try 'kelvora --help'." ]] || fail "'$refused': said '$err'"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "'$refused': more than one line on standard error"
done
run --bogus
[[ "$err" == *"'bogus'"* ]] || fail "the refusal does not name the option: $err"

# Without an option the program still says in one sentence that it needs a display.
run
[ "$status" -eq 1 ] || fail "no option: exit status $status"
echo "PASS"
