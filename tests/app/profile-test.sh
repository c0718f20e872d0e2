#!/usr/bin/env bash
# Runs the real program several times in the current X server, each time on the
# profile the last one left, and reads the profile file after each run: the unit
# system chosen with --units is remembered, and each system's settings survive
# starts in the other. Then an unknown system is refused before any window, and a
# garbled profile neither stops the program nor shows a box.
# Usage: profile-test.sh PROGRAM
set -euo pipefail

program=$1
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config
profile=$config/kettlewise/kettlewise.ini

fail() {
    echo "profile-test: $*" >&2
    exit 1
}

wait_until() {
    for _ in $(seq 400); do
        "$@" && return 0
        sleep 0.025
    done
    return 1
}

# The value of KEY in [GROUP] of the profile.
value() {
    awk -v group="[$1]" -v key="$2" '
        /^\[/ { inside = ($0 == group) }
        inside && index($0, key "=") == 1 { print substr($0, length(key) + 2) }' "$profile"
}

expect() {
    local group=$1 key=$2 expected=$3
    [ "$(value "$group" "$key")" = "$expected" ] ||
        fail "after run $run, [$group] $key is '$(value "$group" "$key")', expected '$expected'"
}

# Starts the program with ARGS, waits for its window, presses TABS Tab keys from
# the first rest field, types TEXT over the selected field there and closes with
# Alt+F4. Fails unless exactly one window was shown and the exit code is 0.
run=0
start() {
    local tabs=$1 text=$2
    shift 2
    run=$((run + 1))
    "$program" "$@" &
    local pid=$!
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^Kettlewise$' | head -n1)
    [ -n "$window" ] || fail "run $run: no window"
    is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; }
    wait_until is_active || fail "run $run: the window never became active"
    local shown
    shown=$(xdotool search --onlyvisible --pid "$pid" --name . | wc -l)
    [ "$shown" -eq 1 ] || fail "run $run: $shown windows shown"
    for _ in $(seq "$tabs"); do
        xdotool key Tab
    done
    [ -z "$text" ] || xdotool type --delay 10 "$text"
    xdotool key alt+F4
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "run $run: exit code $status"
}

# Tab 4 times reaches Thermal Mass, 5 times Boiling Temp; entering selects the text.
start 5 95 --units=metric
expect General Units metric
expect metric BoilingTemp 95
expect metric ThermalMass 1.14
expect us BoilingTemp 212

start 4 1.5
expect General Units metric
expect metric ThermalMass 1.5
expect metric BoilingTemp 95

start 5 203 --units=us
expect General Units us
expect us BoilingTemp 203
expect us ThermalMass 0.30
expect metric ThermalMass 1.5

status=0
message=$("$program" --units=kelvin 2>&1) || status=$?
[ "$status" -eq 2 ] || fail "--units=kelvin: exit code $status, expected 2"
# Qt may add notes of its own about the environment.
grep -qxF "kettlewise: option '--units' takes us|metric, not 'kelvin'" <<<"$message" ||
    fail "--units=kelvin: said '$message'"
expect General Units us

printf '\x00\xff[us\nBoilingTemp=@ByteArray(\n=\n' >"$profile"
start 0 ""
expect General Units us
expect us BoilingTemp 212
expect metric BoilingTemp 100

echo "profile-test: ok ($run runs)"
