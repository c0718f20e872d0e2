# Sourced by the scripts that read the real program as a screen reader does: a
# private session bus with the accessibility bus and its registry, as on a
# desktop. real-program.sh, which sources it, provides fail, wait_until and $work.
#   start_accessibility   starts the services, their files in $work
#   stop_accessibility    stops them, newest first

started=()  # the accessibility services' process ids, in the order they started

has_owner() {  # BUS-OPTION NAME
    dbus-send "$1" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$2" 2>/dev/null | grep -q 'boolean true'
}

start_accessibility() {
    # The services are private to this run and keep their files in its folder.
    export XDG_RUNTIME_DIR=$work GSETTINGS_BACKEND=memory
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/session-bus" \
        2>"$work/session-bus.log" &
    started+=($!)
    file_written() { [ -s "$work/session-bus" ]; }
    wait_until file_written || fail "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/session-bus")
    export DBUS_SESSION_BUS_ADDRESS

    /usr/libexec/at-spi-bus-launcher 2>"$work/bus-launcher.log" &
    started+=($!)
    wait_until has_owner --session org.a11y.Bus || fail "the accessibility bus did not start"
    local address
    address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress | tr -d ' ')
    AT_SPI_BUS_ADDRESS=$address /usr/libexec/at-spi2-registryd >"$work/registry.log" 2>&1 &
    started+=($!)
    wait_until has_owner "--bus=$address" org.a11y.atspi.Registry ||
        fail "the accessibility registry did not start"

    # What a screen reader does when it starts: ask programs to be accessible.
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        variant:boolean:true >/dev/null
}

stop_accessibility() {
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill "${started[i]}" 2>/dev/null || true
        wait "${started[i]}" 2>/dev/null || true
    done
    started=()
}
