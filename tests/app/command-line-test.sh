#!/usr/bin/env bash
# Runs the real program with options: --help, --version and mistakes with no window
# system at all, then Qt's own options in the current X server.
# Usage: command-line-test.sh PROGRAM VERSION
set -euo pipefail

program=$1
version=$2
work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "command-line-test: $*" >&2
    exit 1
}

# Polls a condition every 25 ms, at most TIMES times: poll TIMES COMMAND...
poll() {
    local times=$1
    shift
    for _ in $(seq "$times"); do
        "$@" && return 0
        sleep 0.025
    done
    return 1
}

# Runs the program without a display; sets status and leaves its output in files.
run_without_display() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" \
        >"$work/out" 2>"$work/err" </dev/null || status=$?
}

# expect_reply WANTED_FIRST_LINE ARGUMENT...
expect_reply() {
    local wanted=$1
    shift
    run_without_display "$@"
    [ "$status" -eq 0 ] || fail "$* exits with $status: $(cat "$work/err")"
    [ ! -s "$work/err" ] || fail "$* writes to standard error: $(cat "$work/err")"
    [ "$(head -n1 "$work/out")" = "$wanted" ] || fail "$* prints '$(head -n1 "$work/out")'"
}

expect_reply "Usage: kettlewise [OPTION]..." --help
cp "$work/out" "$work/help"
expect_reply "Usage: kettlewise [OPTION]..." -h
cmp -s "$work/out" "$work/help" || fail "-h and --help print different texts"
for option in -h -v; do
    grep -q -- "^  $option, --" "$work/help" || fail "the help does not list $option"
done
expect_reply "kettlewise $version" --version
expect_reply "kettlewise $version" -v

for mistake in --colour recipe.txt -platform; do
    run_without_display "$mistake"
    [ "$status" -eq 2 ] || fail "$mistake exits with $status, not 2"
    [ ! -s "$work/out" ] || fail "$mistake writes to standard output: $(cat "$work/out")"
    grep -q "^kettlewise: .*'$mistake'" "$work/err" || fail "$mistake: '$(cat "$work/err")'"
    [ "$(wc -l <"$work/err")" -eq 2 ] || fail "$mistake: more than a short message: $(cat "$work/err")"
done

# Without a usable display: one plain line and exit code 1, no abort.
for run in "-u DISPLAY" "DISPLAY=:nowhere" "-platform nosuchplugin"; do
    status=0
    case $run in
        -u*) env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" ;;
        DISPLAY=*) env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$run" "$program" ;;
        # shellcheck disable=SC2086 # the two words of the option
        *) env -u QT_QPA_PLATFORM "$program" $run ;;
    esac >"$work/out" 2>"$work/err" </dev/null || status=$?
    [ "$status" -eq 1 ] || fail "$run: exit code $status, not 1: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "$run writes to standard output: $(cat "$work/out")"
    [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q '^kettlewise: cannot open a display: .' "$work/err" ||
        fail "$run: '$(cat "$work/err")'"
done

# Qt's options reach Qt: its window title and class name are the ones given here.
[ -n "${DISPLAY:-}" ] || fail "needs an X server: run it under tests/with-xvfb"
"$program" -platform xcb -style=fusion -qwindowtitle Probe -name probe &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Probe$' | head -n1)
[ -n "$window" ] || fail "no window titled Probe"
xprop -id "$window" WM_CLASS | grep -q '= "probe", "kettlewise"$' ||
    fail "class: $(xprop -id "$window" WM_CLASS)"
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; }
poll 400 is_active || fail "the window never became active"
has_ended() { ! kill -0 "$pid" 2>/dev/null; }
# Just after it starts, openbox may not listen for its keys yet: the key then goes
# to the window, which ignores it. So the key is pressed again until the window closes.
for _ in $(seq 10); do
    xdotool key alt+F4
    poll 40 has_ended && break
done
has_ended || fail "alt+F4 did not close the window"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "with Qt's options: exit code $status"
echo "command-line-test: ok"
