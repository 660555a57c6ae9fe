#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# Started where there is no display it can use, the program says so in one
# line of its own and ends with exit code 1 (no abort, no advice from Qt, no
# line from Xlib or libxcb before it): no display at all, one that cannot be
# opened, an X server that refuses its authorization.
#   e2e_nodisplay.sh DURAVARI
set -euo pipefail
duravari=$1
. "$(dirname "$0")/lib.sh"

# A display number nobody serves: high, where the other tests' servers (which
# take the lowest free numbers) do not go, and with no socket or lock file.
free=$((7000 + $$ % 1000))
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

failed=0
run() { # ENV... : the program with only these display settings; sets $code
    code=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XAUTHORITY XDG_RUNTIME_DIR="$work" \
        HOME="$work/home" "$@" timeout 20 "$duravari" >"$work/out" 2>"$work/err" || code=$?
}
expect() { # WHAT EXPECTED_LINE ENV...
    local what=$1 line=$2
    shift 2
    run "$@"
    if [ "$code" != 1 ] || [ "$(cat "$work/err")" != "$line" ] || [ -s "$work/out" ]; then
        echo "FAIL: $what: exit code $code, stderr:" >&2
        sed 's/^/    /' "$work/err" >&2
        echo "  expected exit code 1 and: $line" >&2
        failed=1
    else
        echo "ok: $what: $line"
    fi
}
mkdir -p "$work/home"

expect "neither DISPLAY nor WAYLAND_DISPLAY" \
    "duravari: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); it needs an X11 or Wayland display"
expect "a DISPLAY that cannot be opened" \
    "duravari: cannot open the X display \":$free\"" \
    DISPLAY=":$free"
expect "a WAYLAND_DISPLAY nobody serves, and no DISPLAY" \
    "duravari: cannot connect to the Wayland display \"wayland-0\" (No such file or directory), and there is no X display (DISPLAY is not set)" \
    WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland
expect "QT_QPA_PLATFORM=wayland with neither display" \
    "duravari: cannot connect to the Wayland display \"wayland-0\" (No such file or directory), and there is no X display (DISPLAY is not set)" \
    QT_QPA_PLATFORM=wayland
expect "QT_QPA_PLATFORM=wayland;xcb with a DISPLAY that cannot be opened" \
    "duravari: cannot connect to the Wayland display \"wayland-0\" (No such file or directory), and cannot open the X display \":$free\"" \
    "QT_QPA_PLATFORM=wayland;xcb" DISPLAY=":$free"

# An X server that wants a cookie (the one in its -auth file).
xauth -q -f "$work/server.auth" add :0 MIT-MAGIC-COOKIE-1 "$(mcookie)" 2>/dev/null
exec 3>"$work/display"
Xvfb -displayfd 3 -noreset -auth "$work/server.auth" -screen 0 640x480x24 -nolisten tcp \
    >"$work/xvfb.log" 2>&1 &
xvfb=$!
wait_until 5 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
display=":$(head -n1 "$work/display")"
cookie=$(xauth -f "$work/server.auth" list | awk '{ print $3; exit }')
xauth -q -f "$work/right.auth" add "$display" MIT-MAGIC-COOKIE-1 "$cookie" 2>/dev/null
xauth -q -f "$work/wrong.auth" add "$display" MIT-MAGIC-COOKIE-1 "$(mcookie)" 2>/dev/null

expect "a wrong cookie" \
    "duravari: the X display \"$display\" refused authorization (Invalid MIT-MAGIC-COOKIE-1 key); the authority file is \"$work/wrong.auth\" (XAUTHORITY)" \
    DISPLAY="$display" XAUTHORITY="$work/wrong.auth"
expect "no authority file, XAUTHORITY unset" \
    "duravari: the X display \"$display\" refused authorization (Authorization required, but no authorization protocol specified); the authority file is \"$work/home/.Xauthority\" (the default: XAUTHORITY is not set)" \
    DISPLAY="$display"
expect "XAUTHORITY naming no file" \
    "duravari: the X display \"$display\" refused authorization (Authorization required, but no authorization protocol specified); the authority file is \"$work/none.auth\" (XAUTHORITY)" \
    DISPLAY="$display" XAUTHORITY="$work/none.auth"

# With the right cookie it starts, and runs until it is stopped, silently.
code=0
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" XAUTHORITY="$work/right.auth" \
    XDG_RUNTIME_DIR="$work" HOME="$work/home" timeout 3 "$duravari" >"$work/out" 2>"$work/err" \
    || code=$?
if [ "$code" != 124 ] || [ -s "$work/err" ]; then
    echo "FAIL: the right cookie: exit code $code (124: ran until stopped), stderr:" >&2
    sed 's/^/    /' "$work/err" >&2
    failed=1
else
    echo "ok: the right cookie: ran until stopped, without a word"
fi
exit "$failed"
