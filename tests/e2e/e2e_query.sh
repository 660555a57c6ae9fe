#!/usr/bin/env bash
# Starts the real program in its own Xvfb, answers a query with real X input,
# checks the verdict colour on screen, and leaves through the closing boxes.
#   e2e_query.sh DURAVARI XSHOT [SCREENSHOT.png]
set -euo pipefail
duravari=$1
xshot=$2
screenshot=${3:-}

work=$(mktemp -d)
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -n "${DISPLAY:-}" ] && "$xshot" "$work/failure.png" 2>/dev/null && cp "$work/failure.png" /tmp/duravari-e2e-failure.png && echo "screen saved to /tmp/duravari-e2e-failure.png" >&2
    exit 1
}

# A display number of its own: Xvfb picks a free one and tells it.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$work/run"
unset WAYLAND_DISPLAY

"$duravari" >"$work/app.log" 2>&1 &
app=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name "^Ruvovaze's Duravari\$" | head -n1) \
    || fail "main window did not appear"
title=$(xdotool getwindowname "$wid")
[ "$title" = "Ruvovaze's Duravari" ] || fail "title is '$title'"
xdotool windowfocus --sync "$wid"
eval "$(xdotool getwindowgeometry --shell "$wid")" # X, Y, WIDTH, HEIGHT
[ "$WIDTH" = 453 ] && [ "$HEIGHT" = 284 ] || fail "client area is ${WIDTH}x${HEIGHT}"

pixel() { "$xshot" --pixel $((X + $1)) $((Y + $2)); }
[ "$(pixel 5 5)" = "#c0c0c0" ] || fail "window is not silver at start"

# February with the mouse (second row of the month list), the 29th and the
# year by keyboard, then Enter.
xdotool mousemove --sync $((X + 128 + 40)) $((Y + 40 + 2 + 16 + 8)) click 1
xdotool key --delay 30 Tab Home
for _ in $(seq 28); do xdotool key --delay 10 Down; done
xdotool key --delay 30 Tab
xdotool type --delay 30 2000
xdotool key Return

for _ in $(seq 50); do [ "$(pixel 5 5)" = "#008080" ] && break; sleep 0.1; done
[ "$(pixel 5 5)" = "#008080" ] || fail "29 February 2000 did not turn the window teal: $(pixel 5 5)"
# The panel keeps its own teal, the year field its white.
[ "$(pixel 300 170)" = "#ffffff" ] || fail "year field lost its colour"
sleep 1.2 # a clock tick, for the picture
[ -n "$screenshot" ] && "$xshot" "$screenshot" "$X" "$Y" "$WIDTH" "$HEIGHT"

# Esc asks; Enter answers Yes; Enter dismisses "So Long!"; the program ends.
xdotool key Escape
confirm=$(timeout 10 xdotool search --sync --onlyvisible --name '^Confirm$' | head -n1) \
    || fail "no confirmation box"
xdotool windowfocus --sync "$confirm" key Return
info=$(timeout 10 xdotool search --sync --onlyvisible --name '^Information$' | head -n1) \
    || fail "no information box"
xdotool windowfocus --sync "$info" key Return
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "program still running after the closing boxes"
code=0
wait "$app" || code=$?
app=
[ "$code" = 0 ] || fail "exit code $code"
echo "PASS: query by real X input turned the window teal; closed with exit code 0"
