#!/usr/bin/env bash
# Runs the real program in the current X server: waits for its window, types the
# worked example with Alt chords among its keys, checks the window's title and
# outer size and reads both result sentences over the accessibility bus as a
# screen reader does, optionally saves a screenshot of the window with its
# frame, closes it and expects exit code 0 within a few seconds.
# Usage: smoke-test.sh PROGRAM alt+F4|exit-button [SCREENSHOT.png]
set -euo pipefail

program=$1
close=$2
screenshot=${3:-}
# shellcheck source=real-program.sh
source "$(dirname "$0")/real-program.sh"
start_accessibility

start_window "$program"
[ "$(xdotool getwindowname "$window")" = Kettlewise ] || fail "title is '$(xdotool getwindowname "$window")'"

screen_height=$(xdotool getdisplaygeometry | cut -d' ' -f2)
if [ "$screen_height" -gt 700 ]; then expected=840x500; else expected=586x349; fi
outer_size() {
    xwininfo -id "$window" -frame | awk '/ Width:/ { w = $2 } / Height:/ { h = $2 } END { print w "x" h }'
}
# The frame window the window manager puts around ours; without one, ours.
frame=$(xwininfo -id "$window" -tree | awk '/Parent window id:/ && !/the root window/ { print $4 }')
frame=${frame:-$window}
frame_size() {
    xwininfo -id "$frame" | awk '/ Width:/ { w = $2 } / Height:/ { h = $2 } END { print w "x" h }'
}
has_expected_size() { [ "$(frame_size)" = "$expected" ]; }
wait_until has_expected_size || fail "outer size $(frame_size), expected $expected"

xdotool type --delay 10 152
# Alt chords are commands, not characters: the first rest stays 152.
xdotool key alt+a alt+minus shift+alt+c alt+comma
xdotool key Tab
for value in 10 1.25 68; do
    xdotool type --delay 10 "$value"
    xdotool key Tab
done
xdotool key Tab Tab
xdotool type --delay 10 158
xdotool key Tab

"$here/read-sentences" "$pid" \
    "Strike Liquor: Add grain to  3.13 gallons at 172.83 degrees F." \
    "Temperature Boost:  Add  0.43 gallons of boiling water" ||
    fail "the result sentences differ from the worked example's"

if [ -n "$screenshot" ]; then
    import -window "$frame" "$screenshot"
fi

case $close in
    alt+F4) xdotool key alt+F4 ;;
    # The last Tab left the focus on the Exit button.
    exit-button) xdotool key space ;;
    *) fail "unknown way to close: $close" ;;
esac
expect_clean_exit
echo "smoke-test: ok ($expected, closed by $close)"
