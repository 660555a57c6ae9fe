# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared by the tests that run the real program in their own X server.
# Source it, then call start_xvfb (and start_session_bus or start_wm where
# needed); the server, the bus, the window manager, the program and the work
# folder go away when the script exits. controls.sh, sourced here, finds the
# main window's controls and asks its query.

work=$(mktemp -d)
app=
xvfb=
bus=
wm_pid=
atspi_bus=
helpers= # more processes of the script's own to end at exit
# Every process the script starts carries this mark in its environment.
export DURAVARI_E2E_OWNER="$$.${EPOCHREALTIME/[.,]/}"

# Runs COMMAND every 50 ms until it succeeds, for at most SECONDS (a whole
# number or a decimal): a deadline rather than a count of tries, which a
# loaded machine, slow to run the command, would use up early. On timeout it
# says what it waited for (-q: it does not) and returns 1.
wait_until() { # [-q] SECONDS COMMAND...
    local quiet=
    [ "$1" != -q ] || { quiet=yes; shift; }
    local seconds=$1 whole=${1%.*} fraction=0 deadline
    shift
    [[ $seconds != *.* ]] || fraction=${seconds#*.}000000
    # EPOCHREALTIME: microseconds, after the locale's decimal point.
    deadline=$((${EPOCHREALTIME/[.,]/} + 10#${whole:-0} * 1000000 + 10#${fraction:0:6}))
    until "$@"; do
        if [ "${EPOCHREALTIME/[.,]/}" -ge "$deadline" ]; then
            [ -n "$quiet" ] || echo "waited $seconds s in vain for: $*" >&2
            return 1
        fi
        sleep 0.05
    done
}

# Whether PID is still one of the script's processes: a child of its shell,
# or started with its mark in the environment. One that ended may have left
# its number to another process anywhere on the machine (numbers come round
# within a minute where many processes start, and a chroot shares them):
# that one is neither, and is never signalled.
ours() { # PID
    local stat parent
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    read -r _ parent _ <<<"${stat##*) }" # state, parent; after the name, which may hold spaces
    [ "$parent" = "$$" ] && return 0
    { tr '\0' '\n' <"/proc/$1/environ"; } 2>/dev/null | grep -xF "DURAVARI_E2E_OWNER=$DURAVARI_E2E_OWNER" >/dev/null
}
running() { ours "$1"; } # PID
ended() { ! ours "$1"; }  # PID
# Ends one of the script's processes, whether or not it still runs.
stop() {
    if ! ours "$1" || ! kill "$1" 2>/dev/null; then
        wait "$1" 2>/dev/null
        return 0
    fi
    if ! wait_until -q 2 ended "$1" && ours "$1"; then
        kill -9 "$1" 2>/dev/null
    fi
    wait "$1" 2>/dev/null
    return 0
}
# Runs every step even when something has ended already (no errexit here),
# and keeps the script's own exit status.
cleanup() {
    local code=$?
    set +e
    local pid
    for pid in $app $helpers $wm_pid $bus $xvfb; do stop "$pid"; done
    rm -rf "$work"
    exit "$code"
}
trap cleanup EXIT
# shellcheck source=controls.sh
. "$(dirname "${BASH_SOURCE[0]}")/controls.sh"

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ] && [ -n "${XSHOT:-}" ] && "$XSHOT" "$work/failure.png" 2>/dev/null; then
        cp "$work/failure.png" /tmp/duravari-e2e-failure.png
        echo "screen saved to /tmp/duravari-e2e-failure.png" >&2
    fi
    [ -s "$work/app.log" ] && sed 's/^/program: /' "$work/app.log" >&2
    exit 1
}

# An X server on a display number of its own: Xvfb picks a free one. It does
# not start over when its last client leaves, which would refuse a client
# connecting at that moment (a probe ending while the program starts).
# XVFB_SCREEN: its screen, WIDTHxHEIGHTxDEPTH (1024x768x24 if unset).
start_xvfb() {
    exec 3>"$work/display"
    Xvfb -displayfd 3 -noreset -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    wait_until 5 test -s "$work/display" || fail "Xvfb did not start"
    DISPLAY=":$(head -n1 "$work/display")"
    export DISPLAY
    export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
    # Folders of the run's own: nothing it starts meets another run's, or
    # the user's, sockets and settings.
    export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" \
        XDG_CACHE_HOME="$work/cache"
    install -d -m 700 "$work/home" "$work/run" "$work/config" "$work/cache"
    unset WAYLAND_DISPLAY
}

# A D-Bus session bus of the run's own, started after start_xvfb: what it
# starts on demand sees the run's display and folders.
start_session_bus() {
    local out
    out=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || fail "no session bus"
    DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$out")
    export DBUS_SESSION_BUS_ADDRESS
    bus=$(sed -n 2p <<<"$out")
    { [ -n "$DBUS_SESSION_BUS_ADDRESS" ] && [ -n "$bus" ]; } || fail "no session bus"
}

# A bus that takes every connection and never says a word, at PATH.
silent_bus() { # PATH
    /usr/bin/python3 -c 'import socket, sys
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(64)
held = []
while True:
    held.append(s.accept()[0])' "$1" &
    helpers="$helpers $!"
    wait_until 5 test -S "$1" || fail "no silent socket at $1"
}

# The accessibility bus of the run's own, as a desktop starts it, on the
# session bus (start_session_bus first), with accessibility turned on as a
# screen reader does when it starts; sets $atspi_bus, its address. From then
# on controls are found through AT-SPI.
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
    helpers="$helpers $!"
    # Asked for before the launcher holds its name, the session bus would
    # start another launcher of its own.
    wait_until 10 a11y_bus_owned || fail "no accessibility bus launcher: $(cat "$work/atspi.log")"
    atspi_bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress 2>/dev/null) || fail "no accessibility bus"
    read -r atspi_bus <<<"$atspi_bus" # the literal reply is indented
    # Its socket in the run's own folder: a bus in a shared place would be
    # another run's as well.
    [[ $atspi_bus == *"$XDG_RUNTIME_DIR"/* ]] \
        || fail "accessibility bus not the run's own: $atspi_bus"
    # The registry starts on first use, and a client gives it less than a
    # second to answer: under load that is too short, so have it running
    # before anyone.
    dbus-send --bus="$atspi_bus" --print-reply --dest=org.a11y.atspi.Registry \
        /org/a11y/atspi/registry org.freedesktop.DBus.Peer.Ping >/dev/null \
        || fail "the accessibility registry did not start"
    dbus-send --session --type=method_call --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        variant:boolean:true
}
a11y_bus_owned() {
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true
}

# A window manager on the display, with a session bus of its own (xfwm4,
# kwin and mutter read their settings there); returns once it manages the
# screen, and a compositing manager beside it, if named, runs.
#   openbox xfwm4 fluxbox icewm kwin_x11 mutter metacity,
#   or openbox+picom, openbox+xcompmgr
start_wm() {
    local wm=${1%+*} compositor=
    [ "$wm" = "$1" ] || compositor=${1#*+}
    command -v "$wm" >/dev/null || fail "$wm is not installed"
    start_session_bus
    export NO_AT_BRIDGE=1
    case $wm in
    openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
    xfwm4) xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 & ;;
    fluxbox) fluxbox >"$work/wm.log" 2>&1 & ;;
    icewm) icewm >"$work/wm.log" 2>&1 & ;;
    kwin_x11) QT_QPA_PLATFORM=xcb kwin_x11 --replace >"$work/wm.log" 2>&1 & ;;
    mutter) mutter --x11 --replace --sm-disable >"$work/wm.log" 2>&1 & ;;
    metacity) metacity --replace --sm-disable >"$work/wm.log" 2>&1 & ;;
    *) fail "unknown window manager $wm" ;;
    esac
    wm_pid=$!
    wait_until 30 wm_announced || fail "$wm did not start: $(cat "$work/wm.log")"
    running "$wm_pid" || fail "$wm ended: $(cat "$work/wm.log")"
    # Some announce themselves before they are ready to take windows (openbox
    # loads its theme after): a window of the script's own, mapped, is managed
    # (WM_STATE set) once they are. (The system's Python, which has
    # python3-xlib, not one a user put first.)
    local python
    python=$(command -v /usr/bin/python3 || command -v python3)
    "$python" -c 'import sys, time
from Xlib import X, display
d = display.Display()
w = d.screen().root.create_window(0, 0, 10, 10, 0, X.CopyFromParent)
w.map()
d.flush()
state = d.intern_atom("WM_STATE")
deadline = time.monotonic() + 60
while w.get_full_property(state, X.AnyPropertyType) is None:
    if time.monotonic() > deadline:
        sys.exit(1)
    time.sleep(0.05)
w.destroy()
d.sync()' || fail "$wm took no window within 60 s: $(cat "$work/wm.log")"
    [ -n "$compositor" ] || return 0
    case $compositor in
    picom) picom --backend xrender >"$work/compositor.log" 2>&1 & ;;
    xcompmgr) xcompmgr >"$work/compositor.log" 2>&1 & ;;
    *) fail "unknown compositing manager $compositor" ;;
    esac
    helpers="$helpers $!"
    # It runs once it owns the selection _NET_WM_CM_S0.
    wait_until 10 "$python" -c 'import sys
from Xlib import display
d = display.Display()
sys.exit(0 if d.get_selection_owner(d.intern_atom("_NET_WM_CM_S0")) else 1)' \
        || fail "$compositor did not start: $(cat "$work/compositor.log")"
}
# Whether a window manager has announced itself, or has ended (which the
# caller tells apart).
wm_announced() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || ended "$wm_pid"
}

# xdotool takes a pattern: a title's "?" is meant as itself.
title_pattern() { printf '^%s$' "$(printf '%s' "$1" | sed 's/[][?.*+()^$\\]/\\&/g')"; }

# The first visible window whose title matches the pattern, polled for up to
# SECONDS. xdotool's own --sync gives up on an X error, which a window
# going away during its search raises (a manager's frame, a closed notice).
visible_window() { # PATTERN SECONDS
    wait_until -q "$2" window_shown "$1" || return 1
    echo "$found"
}
# Sets $found to the first visible window whose title matches the pattern.
window_shown() { # PATTERN
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
    [ -n "$found" ]
}

window_named() { # TITLE
    visible_window "$(title_pattern "$1")" 10
}

closed() { # TITLE
    wait_until 10 window_gone "$(title_pattern "$1")" || fail "${wm:+$wm: }'$1' did not close"
}
# Whether no visible window's title matches: found, or an X error (see
# visible_window), is not gone.
window_gone() { # PATTERN
    local out
    ! out=$(xdotool search --onlyvisible --name "$1" 2>&1) && [[ $out != *Error* ]]
}

# Focuses the window for the clicks and keys that follow: through the window
# manager, when one runs. One that still counts the window unfocused holds
# the first click on it (to focus it first) while keys typed after the click
# go straight to the window and overtake it.
focus_for_input() { # ID
    if [ -n "$wm_pid" ] && timeout 5 xdotool windowactivate --sync "$1" 2>/dev/null; then
        return 0
    fi
    xdotool windowfocus --sync "$1"
}

# Starts the program and sets $app and $wid, its main window.
start_program() {
    "$@" >"$work/app.log" 2>&1 &
    app=$!
    wid=$(visible_window "$(title_pattern "$MAIN_TITLE")" 60) \
        || fail "main window did not appear ($(running "$app" && echo running \
            || echo ended); the program's windows: $(xdotool search --class '^Duravari$' \
            2>/dev/null | tr '\n' ' '))"
    xdotool windowfocus --sync "$wid"
}

# Esc asks; Enter answers Yes; Enter dismisses "So Long!"; the program must
# then end with exit code 0. CHECK, if given, is run as CHECK ID TITLE on
# each of the two boxes before it is answered.
# shellcheck disable=SC2120 # CHECK is optional: some scripts pass one
close_program() {
    local check=${1:-} confirm info code=0
    xdotool windowfocus --sync "$wid" key Escape
    confirm=$(window_named Confirm) \
        || fail "no confirmation box"
    [ -z "$check" ] || "$check" "$confirm" Confirm
    xdotool windowfocus --sync "$confirm" key Return
    info=$(window_named Information) \
        || fail "no information box"
    [ -z "$check" ] || "$check" "$info" Information
    xdotool windowfocus --sync "$info" key Return
    wait_until 10 ended "$app" || fail "${wm:+$wm: }program still running after the closing boxes"
    wait "$app" || code=$?
    app=
    [ "$code" = 0 ] || fail "${wm:+$wm: }exit code $code"
}
