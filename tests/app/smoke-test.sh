#!/usr/bin/env bash
# Runs the real program in the current X server: waits for its window, types the
# worked example, checks the window's title and outer size, optionally saves a
# screenshot of the window with its frame, closes it and expects exit code 0.
# Usage: smoke-test.sh PROGRAM alt+F4|exit-button [SCREENSHOT.png]
set -euo pipefail

program=$1
close=$2
screenshot=${3:-}

fail() {
    echo "smoke-test: $*" >&2
    exit 1
}

# Polls a condition; used instead of fixed sleeps.
wait_until() {
    for _ in $(seq 400); do
        "$@" && return 0
        sleep 0.025
    done
    return 1
}

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kettlewise$' | head -n1)
[ -n "$window" ] || fail "no window titled Kettlewise"
[ "$(xdotool getwindowname "$window")" = Kettlewise ] || fail "title is '$(xdotool getwindowname "$window")'"
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; }
wait_until is_active || fail "the window never became active"

screen_height=$(xdotool getdisplaygeometry | cut -d' ' -f2)
if [ "$screen_height" -gt 700 ]; then expected=840x500; else expected=586x349; fi
outer_size() {
    xwininfo -id "$window" -frame | awk '/ Width:/ { w = $2 } / Height:/ { h = $2 } END { print w "x" h }'
}
# The frame window the window manager puts around ours.
frame=$(xwininfo -id "$window" -tree | awk '/Parent window id:/ { print $4 }')
frame_size() {
    xwininfo -id "$frame" | awk '/ Width:/ { w = $2 } / Height:/ { h = $2 } END { print w "x" h }'
}
has_expected_size() { [ "$(frame_size)" = "$expected" ]; }
wait_until has_expected_size || fail "outer size $(frame_size), expected $expected"

for value in 152 10 1.25 68; do
    xdotool type --delay 10 "$value"
    xdotool key Tab
done
xdotool key Tab Tab
xdotool type --delay 10 158
xdotool key Tab

if [ -n "$screenshot" ]; then
    import -window "$frame" "$screenshot"
fi

case $close in
    alt+F4) xdotool key alt+F4 ;;
    # The last Tab left the focus on the Exit button.
    exit-button) xdotool key space ;;
    *) fail "unknown way to close: $close" ;;
esac
status=0
wait "$pid" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "exit code $status"
echo "smoke-test: ok ($expected, closed by $close)"
