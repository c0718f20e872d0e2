#!/usr/bin/env bash
# Runs the real program in the current X server and reaches the units button
# the way a keyboard user does, reading it as a screen reader does: it names the
# unit system in use, and pressing it switches to the other; a right-click menu
# is not needed for that.
# Usage: units-button-test.sh PROGRAM
set -euo pipefail

program=$1
# shellcheck source=real-program.sh
source "$(dirname "$0")/real-program.sh"
start_accessibility

start_window "$program"

"$here/read-accessible" "$pid" "push button" "US units (°F, lb, gal)" || fail "no units button in US units"
# From the first rest: the six other edit boxes, Exit, Calculate, Reset, About,
# Measure Tun, then the units.
press_units_button() {
    for _ in $(seq 12); do
        xdotool key Tab
    done
    xdotool key space
}
press_units_button
"$here/read-accessible" "$pid" "push button" "Metric units (°C, kg, L)" ||
    fail "the units button did not switch to metric units"
"$here/read-accessible" "$pid" "label" "Mash Thickness (L / kg):" ||
    fail "the captions did not switch to metric units"
# Switching puts the focus back on the first rest.
press_units_button
"$here/read-accessible" "$pid" "push button" "US units (°F, lb, gal)" ||
    fail "the units button did not switch back"

xdotool key alt+F4
expect_clean_exit
echo "units-button-test: ok"
