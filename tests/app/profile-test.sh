#!/usr/bin/env bash
# Runs the real program several times in the current X server, each time on the
# profile the last one left, and reads the profile file after each run: the unit
# system chosen with --units is remembered, and each system's settings survive
# starts in the other. The metric run's sentences are read as a screen reader
# does. Then an unknown system is refused before any window, and a garbled
# profile neither stops the program nor shows a box, and is left as it is by a
# run that changes nothing.
# Usage: profile-test.sh PROGRAM
set -euo pipefail

program=$1
# shellcheck source=real-program.sh
source "$(dirname "$0")/real-program.sh"

expect() {
    expect_in "after run $run" "$@"
}

# Starts the program with ARGS, waits for its window, runs ACTIONS (a function)
# and closes the window with Alt+F4. Fails unless exactly one window was shown
# and the exit code is 0. The focus starts in the first rest field; entering a
# field by Tab selects its text, so typing replaces it.
run=0
start() {
    local actions=$1
    shift
    run=$((run + 1))
    "$program" "$@" &
    pid=$!
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^Kettlewise$' | head -n1 || true)
    [ -n "$window" ] || fail "run $run: no window"
    is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; }
    wait_until is_active || fail "run $run: the window never became active"
    local shown
    shown=$(xdotool search --onlyvisible --pid "$pid" --name . | wc -l)
    [ "$shown" -eq 1 ] || fail "run $run: $shown windows shown"
    "$actions"
    xdotool key alt+F4
    expect_clean_exit "run $run: "
}

# Types each text into the next field in keyboard order, from the first rest on.
type_fields() {
    for text in "$@"; do
        [ -z "$text" ] || xdotool type --delay 10 "$text"
        xdotool key Tab
    done
}

# The worked example in metric units, leaving the boiling temperature at 100.
metric_worked_example() {
    type_fields 66.6667 4.5359237 2.60793889 20 1.1356235352 "" 70
    "$here/read-sentences" "$pid" \
        "Strike Liquor: Add grain to 11.83 litres at 78.24 degrees C." \
        "Temperature Boost:  Add  1.64 litres of boiling water" ||
        fail "run $run: the metric sentences differ from the worked example's"
}
boil_at_95() { type_fields "" "" "" "" "" 95; }
tun_of_half_a_gallon() { type_fields "" "" "" "" 0.5; }
nothing() { :; }

start_accessibility

start metric_worked_example --units=metric
expect General Units metric
expect metric ThermalMass 1.1356235352
expect metric BoilingTemp 100
expect us ThermalMass 0.30

start boil_at_95
expect General Units metric
expect metric BoilingTemp 95
expect metric ThermalMass 1.1356235352

start tun_of_half_a_gallon --units=us
expect General Units us
expect us ThermalMass 0.5
expect us BoilingTemp 212
expect metric BoilingTemp 95

status=0
message=$("$program" --units=kelvin 2>&1) || status=$?
[ "$status" -eq 2 ] || fail "--units=kelvin: exit code $status, expected 2"
# The message comes before a pointer to --help.
grep -qxF "kettlewise: option '--units' takes us|metric, not 'kelvin'" <<<"$message" ||
    fail "--units=kelvin: said '$message'"
expect General Units us

printf '\x00\xff[us\nBoilingTemp=@ByteArray(\n=\n' >"$profile"
cp "$profile" "$work/garbled"
start nothing
cmp -s "$profile" "$work/garbled" || fail "a run that changed nothing rewrote a garbled profile"
start boil_at_95
expect us BoilingTemp 95

# The configuration folder's bytes are kept, valid UTF-8 or not; a relative
# one is ignored, as the XDG rules say: the profile goes under ~/.config.
latin1_folder=$work/caf$'\xe9'
XDG_CONFIG_HOME=$latin1_folder start boil_at_95
[ -f "$latin1_folder/kettlewise/kettlewise.ini" ] || fail "no profile under the folder caf\\xe9"
[ ! -e "$work/caf"$'\xef\xbf\xbd' ] || fail "the profile went to caf\\357\\277\\275"
mkdir -p "$work/home" "$work/cwd"
(cd "$work/cwd" && HOME=$work/home XDG_CONFIG_HOME=relative start boil_at_95)
[ -f "$work/home/.config/kettlewise/kettlewise.ini" ] || fail "no profile under ~/.config"
[ ! -e "$work/cwd/relative" ] || fail "a relative XDG_CONFIG_HOME was used"

echo "profile-test: ok ($run runs)"
