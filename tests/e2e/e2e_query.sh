#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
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
[ "$title" = "$MAIN_TITLE" ] || fail "title is '$title'"
# Qt adds no application name to the title the window manager shows.
net_name=$(xprop -id "$wid" _NET_WM_NAME)
[ "$net_name" = "_NET_WM_NAME(UTF8_STRING) = \"$MAIN_TITLE\"" ] || fail "$net_name"
geometry=$(client_geometry "$wid")
[ "${geometry%%+*}" = "$MAIN_SIZE" ] || fail "client area is ${geometry%%+*}"

[ "$(main_pixel 5 5)" = "$SILVER" ] || fail "window is not silver at start"

# OK with nothing chosen: the missing-input notice, closed again with Enter.
xdotool key Return
notice=$(window_named 'You forgot something') || fail "no missing-input notice"
net_name=$(xprop -id "$notice" _NET_WM_NAME)
[ "$net_name" = '_NET_WM_NAME(UTF8_STRING) = "You forgot something"' ] || fail "$net_name"
xdotool windowfocus --sync "$notice" key Return
closed 'You forgot something'
[ "$(main_pixel 5 5)" = "$SILVER" ] || fail "a refused query changed the colour"
# Under X11 the program's Wayland client stays unloaded, and libwayland and
# libffi with it, the refusal's beep included.
wayland=$(grep -oE '[^/ ]*(wayland|libffi)[^/ ]*$' "/proc/$app/maps" | sort -u | tr '\n' ' ' || true)
[ -z "$wayland" ] || fail "under X11 the program loads $wayland"

# 29 February 2000, by the mouse on the month list and keys, then Enter.
query 2 29 2000
wait_until 10 teal || fail "29 February 2000 did not turn the window teal: $(main_pixel 5 5)"
[ "$(main_pixel 300 170)" = "$WHITE" ] || fail "year field lost its colour"
if [ -n "$screenshot" ]; then
    sleep 1.2 # a clock tick, for the picture
    IFS='x+' read -r w h x y <<<"$geometry"
    "$XSHOT" "$screenshot" "$x" "$y" "$w" "$h"
fi

close_program
echo "PASS: query by real X input turned the window teal; closed with exit code 0"
