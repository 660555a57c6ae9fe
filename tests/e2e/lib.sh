# Shared by the tests that run the real program in their own X server.
# Source it, then call start_xvfb; the server, the program and the work
# folder go away when the script exits.

work=$(mktemp -d)
app=
xvfb=
helpers= # more processes of the script's own to end at exit
# Ends one of the script's processes, whether or not it still runs.
stop() {
    kill "$1" 2>/dev/null || { wait "$1" 2>/dev/null; return 0; }
    for _ in $(seq 40); do kill -0 "$1" 2>/dev/null || break; sleep 0.05; done
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    return 0
}
# Runs every step even when something has ended already (no errexit here),
# and keeps the script's own exit status.
cleanup() {
    local code=$?
    set +e
    local pid
    for pid in $app $helpers $xvfb; do stop "$pid"; done
    rm -rf "$work"
    exit "$code"
}
trap cleanup EXIT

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
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
    export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$work/run"
    mkdir -m 700 "$work/run"
    unset WAYLAND_DISPLAY
}

# Starts the program and sets $app and $wid, its main window.
start_program() {
    "$@" >"$work/app.log" 2>&1 &
    app=$!
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name "^Ruvovaze's Duravari\$" | head -n1) \
        || fail "main window did not appear"
    xdotool windowfocus --sync "$wid"
}

# Esc asks; Enter answers Yes; Enter dismisses "So Long!"; the program must
# then end with exit code 0.
close_program() {
    xdotool windowfocus --sync "$wid" key Escape
    local confirm info code=0
    confirm=$(timeout 10 xdotool search --sync --onlyvisible --name '^Confirm$' | head -n1) \
        || fail "no confirmation box"
    xdotool windowfocus --sync "$confirm" key Return
    info=$(timeout 10 xdotool search --sync --onlyvisible --name '^Information$' | head -n1) \
        || fail "no information box"
    xdotool windowfocus --sync "$info" key Return
    for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$app" 2>/dev/null && fail "program still running after the closing boxes"
    wait "$app" || code=$?
    app=
    [ "$code" = 0 ] || fail "exit code $code"
}
