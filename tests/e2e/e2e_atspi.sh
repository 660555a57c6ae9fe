#!/usr/bin/env bash
# The program's accessibility tree over the real AT-SPI bus: a D-Bus session
# and an accessibility bus of the run's own, the program under Xvfb, and a
# probe that finds the controls by name and reads the verdict after a query.
#   e2e_atspi.sh DURAVARI
set -euo pipefail
duravari=$1
here=$(dirname "$0")
. "$here/lib.sh"

start_xvfb
start_session_bus
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
helpers="$helpers $!"
# Asked for before the launcher holds its name, the session bus would start
# another launcher of its own.
for _ in $(seq 200); do
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
    sleep 0.05
done
a11y=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress 2>/dev/null) || fail "no accessibility bus"
read -r a11y <<<"$a11y" # the literal reply is indented
# Its socket in the run's own folder: a bus in a shared place would be
# another run's as well.
case $a11y in *"$XDG_RUNTIME_DIR"/*) ;; *) fail "accessibility bus not the run's own: $a11y" ;; esac
# The registry starts on first use, and a client gives it less than a second
# to answer: under load that is too short, so have it running before anyone.
dbus-send --bus="$a11y" --print-reply --dest=org.a11y.atspi.Registry \
    /org/a11y/atspi/registry org.freedesktop.DBus.Peer.Ping >/dev/null \
    || fail "the accessibility registry did not start"
# What a screen reader does when it starts: turn accessibility on.
dbus-send --session --type=method_call --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true

start_program "$duravari"
eval "$(xdotool getwindowgeometry --shell "$wid")"
query="xdotool mousemove --sync $((X + 168)) $((Y + 66)) click 1 key --delay 30 Tab Home
for i in \$(seq 28); do xdotool key --delay 10 Down; done
xdotool key --delay 30 Tab type --delay 30 2000
xdotool key Return"
/usr/bin/python3 "$here/atspi_probe.py" "$query" || fail "accessibility probe"
close_program
