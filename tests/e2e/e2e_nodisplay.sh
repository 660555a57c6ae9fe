#!/usr/bin/env bash
# Started where there is no display it can use, the program says so in one
# line of its own and ends with exit code 1 (no abort, no advice from Qt).
#   e2e_nodisplay.sh DURAVARI
set -euo pipefail
duravari=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A display number nobody serves: high, where the other tests' servers (which
# take the lowest free numbers) do not go, and with no socket or lock file.
free=$((7000 + $$ % 1000))
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

failed=0
expect() { # WHAT EXPECTED_LINE ENV...
    local what=$1 line=$2 code=0
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" "$@" \
        timeout 20 "$duravari" >"$work/out" 2>"$work/err" || code=$?
    if [ "$code" != 1 ] || [ "$(cat "$work/err")" != "$line" ] || [ -s "$work/out" ]; then
        echo "FAIL: $what: exit code $code, stderr:" >&2
        sed 's/^/    /' "$work/err" >&2
        echo "  expected exit code 1 and: $line" >&2
        failed=1
    else
        echo "ok: $what: $line"
    fi
}

expect "neither DISPLAY nor WAYLAND_DISPLAY" \
    "duravari: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); it needs an X11 or XWayland display"
expect "a DISPLAY that cannot be opened" \
    "duravari: cannot open the X display \":$free\"; it needs an X11 or XWayland display" \
    DISPLAY=":$free"
expect "Wayland without XWayland" \
    "duravari: no X display in this Wayland session (DISPLAY is not set); it needs XWayland" \
    WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland
exit "$failed"
