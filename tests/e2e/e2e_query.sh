#!/usr/bin/env bash
# Starts the real program in its own Xvfb, answers a query with real X input,
# checks the verdict colour on screen, and leaves through the closing boxes.
#   e2e_query.sh DURAVARI XSHOT [SCREENSHOT.png]
set -euo pipefail
duravari=$1
XSHOT=$2
screenshot=${3:-}
. "$(dirname "$0")/lib.sh"

start_xvfb
start_program "$duravari"
title=$(xdotool getwindowname "$wid")
[ "$title" = "Ruvovaze's Duravari" ] || fail "title is '$title'"
# Qt adds no application name to the title the window manager shows.
net_name=$(xprop -id "$wid" _NET_WM_NAME)
[ "$net_name" = "_NET_WM_NAME(UTF8_STRING) = \"Ruvovaze's Duravari\"" ] || fail "$net_name"
eval "$(xdotool getwindowgeometry --shell "$wid")" # X, Y, WIDTH, HEIGHT
{ [ "$WIDTH" = 453 ] && [ "$HEIGHT" = 284 ]; } || fail "client area is ${WIDTH}x${HEIGHT}"

pixel() { "$XSHOT" --pixel $((X + $1)) $((Y + $2)); }
[ "$(pixel 5 5)" = "#c0c0c0" ] || fail "window is not silver at start"

# OK with nothing chosen: the missing-input notice, closed again with Enter.
xdotool key Return
notice=$(window_named 'You forgot something') || fail "no missing-input notice"
net_name=$(xprop -id "$notice" _NET_WM_NAME)
[ "$net_name" = '_NET_WM_NAME(UTF8_STRING) = "You forgot something"' ] || fail "$net_name"
xdotool windowfocus --sync "$notice" key Return
closed 'You forgot something'
[ "$(pixel 5 5)" = "#c0c0c0" ] || fail "a refused query changed the colour"
xdotool windowfocus --sync "$wid"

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
[ "$(pixel 300 170)" = "#ffffff" ] || fail "year field lost its colour"
if [ -n "$screenshot" ]; then
    sleep 1.2 # a clock tick, for the picture
    "$XSHOT" "$screenshot" "$X" "$Y" "$WIDTH" "$HEIGHT"
fi

close_program
echo "PASS: query by real X input turned the window teal; closed with exit code 0"
