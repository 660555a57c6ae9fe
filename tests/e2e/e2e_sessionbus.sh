#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# The session bus at start-up: one that takes the connection and never
# answers (a wedged dbus-daemon) delays the window by a second at most and
# the window works, and so does such an accessibility bus, named in the
# environment or on the X display, and a hung accessibility service; one
# that answers is still used (the screen reader's way in); and with no bus
# at all nothing is launched and nothing written.
#   e2e_sessionbus.sh DURAVARI XSHOT SILENT_SERVICE
set -euo pipefail
duravari=$1
XSHOT=$2
silent_service=$3
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/answer.sh"

start_xvfb
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
export NO_AT_BRIDGE=1

now_ms() { date +%s%3N; }

# Starts the program; sets $took, how long its main window took to appear, in ms.
timed_start() {
    local start
    start=$(now_ms)
    start_program "$duravari"
    took=$(($(now_ms) - start))
}

# The unique names on the bus at ADDRESS, one a line. (Which of them is the
# program's cannot be asked everywhere: a dbus-daemon 1.16 in a chroot may
# not know its clients' process ids.)
bus_names() { # ADDRESS
    dbus-send --bus="$1" --print-reply=literal --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.ListNames 2>/dev/null | tr ' ' '\n' \
        | grep '^:' | sort
}
# Names that are on the bus at ADDRESS and not in BEFORE.
new_names() { # ADDRESS BEFORE
    comm -13 <(printf '%s\n' "$2") <(bus_names "$1")
}
# Whether the program's connection came: sets $names to the new ones.
came() { # ADDRESS BEFORE
    names=$(new_names "$1" "$2")
    [ -n "$names" ]
}
# Whether none of NAMES is on the bus at ADDRESS any longer.
went() { # ADDRESS NAMES
    [ -z "$(comm -12 <(printf '%s\n' "$2") <(bus_names "$1"))" ]
}

stop_program() {
    stop "$app" || true
    app=
}

# The start with a bus that refuses, as a measure of this machine's pace now.
DBUS_SESSION_BUS_ADDRESS="unix:path=$work/refusing" timed_start
answers_query "$wid" || fail "no verdict with a refusing bus"
stop_program
paced=$took

silent_bus "$work/silent"
# The window may come a second later than that, no more.
check_silent() { # WHAT
    timed_start
    [ "$took" -le $((paced + 1500)) ] || fail "$1: the window took $took ms ($paced ms with a bus that refuses)"
    answers_query "$wid" || fail "$1: no verdict"
    [ ! -s "$work/app.log" ] || fail "$1: the program wrote something"
    echo "ok: $1: window after $took ms (refusing bus: $paced ms), query answered"
    stop_program
}
DBUS_SESSION_BUS_ADDRESS="unix:path=$work/silent" check_silent "silent session bus"
AT_SPI_BUS_ADDRESS="unix:path=$work/silent" check_silent "silent accessibility bus"
# With no address, libdbus takes the user's bus in XDG_RUNTIME_DIR.
silent_bus "$XDG_RUNTIME_DIR/bus"
check_silent "silent user bus"
rm "$XDG_RUNTIME_DIR/bus"

# A bus that answers is the program's, at the front of a list or after a
# silent one, and as the user's bus.
start_session_bus
real=$DBUS_SESSION_BUS_ADDRESS
unset DBUS_SESSION_BUS_ADDRESS
# The program is on the bus when a connection comes with it (the probe's own
# is gone at once) and goes with it; the run's bus has no other client.
check_real() { # WHAT ADDRESS-OR-EMPTY
    local before names=''
    before=$(bus_names "$real")
    if [ -n "$2" ]; then
        DBUS_SESSION_BUS_ADDRESS=$2 timed_start
    else
        timed_start
    fi
    wait_until -q 2 came "$real" "$before" || fail "$1: the program is not on the session bus"
    [ "$took" -le $((paced + 1500)) ] || fail "$1: the window took $took ms"
    stop_program
    wait_until -q 2 went "$real" "$names" \
        || fail "$1: the connection that came with the program stayed after it"
    echo "ok: $1: on the bus, window after $took ms"
}
check_real "answering session bus" "$real"
check_real "a silent bus, then one that answers" "unix:path=$work/silent;$real"
# An accessibility bus the X display names (as the desktop's accessibility
# service does), wedged: Qt's bridge connects to it at start-up, beside an
# answering session bus.
xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "unix:path=$work/silent"
unset NO_AT_BRIDGE
DBUS_SESSION_BUS_ADDRESS=$real check_silent "silent accessibility bus named on the X display"
export NO_AT_BRIDGE=1
xprop -root -remove AT_SPI_BUS
# The accessibility service itself hung (its name held, never an answer):
# Qt's bridge asks it whether a screen reader is on, and waits.
DBUS_SESSION_BUS_ADDRESS=$real "$silent_service" org.a11y.Bus >"$work/service.out" 2>&1 &
service=$!
helpers="$helpers $service"
wait_until 5 grep -qx owned "$work/service.out" \
    || fail "no silent accessibility service: $(cat "$work/service.out")"
unset NO_AT_BRIDGE
DBUS_SESSION_BUS_ADDRESS=$real check_silent "silent accessibility service"
export NO_AT_BRIDGE=1
stop "$service" || true
stop "$bus" || true
out=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 \
    --address="unix:path=$XDG_RUNTIME_DIR/bus") || fail "no user bus"
real=$(sed -n 1p <<<"$out")
bus=$(sed -n 2p <<<"$out")
check_real "answering user bus" ""
stop "$bus" || true
bus=
# What the buses wrote there (their services folder) goes, before the last case.
rm -rf "${XDG_RUNTIME_DIR:?}"/* "${HOME:?}"/*

# No bus at all (as under ssh -X): libdbus would launch one of its own for
# the display, with dbus-launch, and leave it and its files behind.
launched() { # the bus processes that see this run's display
    local pid
    for pid in $(pgrep -x dbus-launch || true) $(pgrep -x dbus-daemon || true); do
        tr "\\0" "\\n" 2>/dev/null <"/proc/$pid/environ" | grep -x "DISPLAY=$DISPLAY" >/dev/null && echo "$pid"
    done
    return 0
}
start_program "$duravari"
answers_query "$wid" || fail "no session bus: no verdict"
sleep 0.5 # a launched bus would be up by now
stop_program
left=$(launched)
[ -z "$left" ] || fail "no session bus: left running: $(ps -o pid=,args= -p "${left//$'\n'/,}")"
written=$(find "$HOME" "$XDG_RUNTIME_DIR" -mindepth 1)
[ -z "$written" ] || fail "no session bus: files written: $written"
echo "ok: no session bus: nothing launched, nothing written, query answered"
echo "PASS: session bus checks"
