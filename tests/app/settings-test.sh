#!/usr/bin/env bash
# Runs the real program in the current X server with its settings file in the
# way: a FIFO in its place or in the place of the lock file QSettings used, a
# full disk; then two programs at once, and programs ended by SIGTERM and
# SIGHUP. None may hang, lose a setting it could save or replace what is not
# its file; what cannot be saved is told in the window, read here as a screen
# reader does.
# Usage: settings-test.sh PROGRAM
set -euo pipefail

program=$1
# shellcheck source=real-program.sh
source "$(dirname "$0")/real-program.sh"
folder=$(dirname "$profile")
mounted=
declare -A pids windows
finish_all() {
    for name in "${!pids[@]}"; do kill "${pids[$name]}" 2>/dev/null || true; done
    [ -z "$mounted" ] || umount "$mounted"
    stop
}
trap finish_all EXIT

# launch NAME [ARGS...]: starts the program, under a limit of $file_size_limit
# blocks per file when set, and waits for its window.
launch() {
    local name=$1
    shift
    (
        [ -z "${file_size_limit:-}" ] || ulimit -f "$file_size_limit"
        exec "$program" "$@"
    ) &
    pids[$name]=$!
    windows[$name]=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "${pids[$name]}" \
        --name '^Kettlewise$' | head -n1 || true)
    [ -n "${windows[$name]}" ] || fail "$name: no window"
    activate "$name"
}

activate() {
    xdotool windowactivate "${windows[$1]}" 2>/dev/null || true
    is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "${windows[$1]}" ]; }
    wait_until is_active "$1" || fail "$1: the window never became active"
}

# set_field NAME TABS TEXT: in a window whose focus is still in the first rest
# field, types TEXT into the field TABS tab stops further and leaves it.
set_field() {
    local name=$1 tabs=$2 text=$3
    activate "$name"
    for _ in $(seq "$tabs"); do xdotool key Tab; done
    xdotool type --delay 10 "$text"
    xdotool key Tab
}
thermal_mass=4
boiling_temp=5

# finish NAME [SIGNAL]: closes the window with Alt+F4, or sends SIGNAL, and
# expects the program to end soon with exit code 0.
finish() {
    local name=$1 signal=${2:-}
    local pid=${pids[$name]}
    if [ -n "$signal" ]; then
        kill -s "$signal" "$pid"
    else
        activate "$name"
        xdotool key alt+F4
    fi
    has_ended() { ! kill -0 "$pid" 2>/dev/null; }
    wait_until has_ended || fail "$name: still running after ${signal:-Alt+F4}"
    local status=0
    wait "$pid" || status=$?
    unset "pids[$name]"
    [ "$status" -eq 0 ] || fail "$name: exit code $status after ${signal:-Alt+F4}"
}

expect_notice() {
    "$here/read-sentences" "${pids[$1]}" "$2" || fail "$1: no notice '$2'"
}

start_accessibility
mkdir -p "$folder"

# A FIFO in the file's place blocked the start; the program now says it cannot
# save there and leaves the FIFO alone.
mkfifo "$profile"
launch fifo
expect_notice fifo "Settings cannot be saved: $profile is a FIFO, not a file."
set_field fifo "$thermal_mass" 0.5
finish fifo
[ -p "$profile" ] || fail "the FIFO was replaced"
rm "$profile"

# A FIFO where QSettings kept its lock file blocked the end.
mkfifo "$profile.lock"
launch lock
set_field lock "$thermal_mass" 0.5
finish lock
expect_in "with a FIFO as the lock file" us ThermalMass 0.5
[ -p "$profile.lock" ] || fail "the lock FIFO was replaced"
rm "$profile.lock"

# A full disk emptied a good file. Root mounts a small tmpfs and fills it;
# elsewhere a file-size limit makes the same write fail.
printf '[us]\nThermalMass=0.5\n' >"$work/good"
if [ "$(id -u)" -eq 0 ]; then
    rm -rf "$folder" && mkdir -p "$folder"
    mount -t tmpfs -o size=16k tmpfs "$folder"
    mounted=$folder
    cp "$work/good" "$profile"
    cat /dev/zero >"$folder/filler" 2>/dev/null || true
    launch full-disk
    reason="No space left on device"
else
    cp "$work/good" "$profile"
    file_size_limit=0 launch full-disk
    reason="File too large"
fi
set_field full-disk "$boiling_temp" 203
expect_notice full-disk "Settings cannot be saved: $profile: $reason."
finish full-disk
cmp -s "$profile" "$work/good" || fail "the full disk changed the settings file: $(cat "$profile")"
if [ -n "$mounted" ]; then
    umount "$mounted"
    mounted=
fi
rm -rf "$folder"

# Two programs at once: each keeps what the other changed, and the units of
# one started with --units stay when the other, which changed none, closes last.
launch first
launch second
set_field first "$thermal_mass" 0.5
set_field second "$boiling_temp" 203
finish first
finish second
expect_in "two at once" us ThermalMass 0.5
expect_in "two at once" us BoilingTemp 203
launch plain
launch metric --units=metric
finish metric
finish plain
expect_in "metric closed first" General Units metric

# Ended by a signal, as at a logout or shutdown: it closes as with Alt+F4.
for row in "TERM 205" "HUP 204"; do
    read -r signal boil <<<"$row"
    launch "$signal" --units=us
    set_field "$signal" "$boiling_temp" "$boil"
    finish "$signal" "$signal"
    expect_in "after SIG$signal" us BoilingTemp "$boil"
done

echo "settings-test: ok"
