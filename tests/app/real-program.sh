# Sourced by the scripts that run the real program: a folder of this run's own
# in $work, where the program also keeps its profile; the program's process id
# in $pid, ended with the accessibility services when the script exits; fail
# and wait_until for the checks.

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

fail() {
    echo "$(basename "$0" .sh): $*" >&2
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
