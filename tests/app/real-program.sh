# Sourced by the scripts that run the real program: a folder of this run's own
# in $work, where the program also keeps its profile ($profile); the program's
# process id in $pid, ended with the accessibility services when the script
# exits; fail, wait_until and the profile's values for the checks.

here=$(dirname "$0")
# shellcheck source=accessibility.sh
source "$here/accessibility.sh"

work=$(mktemp -d)
pid=

stop() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    stop_accessibility
    rm -rf "$work"
}
trap stop EXIT

export XDG_CONFIG_HOME=$work/config
profile=$XDG_CONFIG_HOME/kettlewise/kettlewise.ini

fail() {
    echo "$(basename "$0" .sh): $*" >&2
    exit 1
}

# The value of KEY in [GROUP] of the profile.
value() {
    awk -v group="[$1]" -v key="$2" '
        /^\[/ { inside = ($0 == group) }
        inside && index($0, key "=") == 1 { print substr($0, length(key) + 2) }' "$profile"
}

# expect_in WHEN GROUP KEY VALUE: fails unless the profile has that value.
expect_in() {
    local when=$1 group=$2 key=$3 expected=$4
    [ "$(value "$group" "$key")" = "$expected" ] ||
        fail "$when, [$group] $key is '$(value "$group" "$key")', expected '$expected'"
}

# Polls a condition; used instead of fixed sleeps.
wait_until() {
    for _ in $(seq 400); do
        "$@" && return 0
        sleep 0.025
    done
    return 1
}

# Starts PROGRAM and waits until its window, then in $window, is active.
start_window() {
    "$1" &
    pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kettlewise$' | head -n1 || true)
    [ -n "$window" ] || fail "no window titled Kettlewise"
    # Without a window manager, which tells the active window, the one with the focus.
    is_active() {
        [ "$(xdotool getactivewindow 2>/dev/null || xdotool getwindowfocus 2>/dev/null)" = "$window" ]
    }
    wait_until is_active || fail "the window never became active"
}

# Once the window was closed: the program ends, with exit code 0. A failure's
# message starts with PREFIX, when given.
expect_clean_exit() {
    local prefix=${1:-}
    has_ended() { ! kill -0 "$pid" 2>/dev/null; }
    wait_until has_ended || fail "${prefix}the program did not end after closing its window"
    local status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "${prefix}exit code $status"
}
