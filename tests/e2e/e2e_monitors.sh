#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# Two monitors side by side on one X screen (xrandr --setmonitor), under a
# real window manager: the main window starts centred on the primary (left)
# one; moved to the right one, every window it opens shows there on its
# first showing (centred ones centred on it, the numeric-year notice at its
# place from that monitor's corner); moved back, they follow it back.
#   e2e_monitors.sh WM DURAVARI      (WM as for start_wm in lib.sh)
set -euo pipefail
wm=$1
duravari=$2
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/wm.sh"

XVFB_SCREEN=2048x768x24 start_xvfb
# The output's own monitor becomes the left one, the primary; the right one
# has no output of its own.
xrandr --setmonitor left 1024/270x768/203+0+0 screen >/dev/null
xrandr --setmonitor right 1024/270x768/203+1024+0 none
xrandr --listmonitors | grep 'Monitors: 2' >/dev/null || fail "no two monitors: $(xrandr --listmonitors)"
start_wm "$wm"

# Polls until the window's outer frame is the wanted one: centred on the
# monitor with its left edge at MONITOR_X, the client SIZE (WxH); or, with a
# place given (X+Y), there from the monitor's corner, outer size SIZE.
expect_on_monitor() { # ID WHAT SIZE MONITOR_X [X+Y]
    if [ $# -gt 4 ]; then
        expect_frame "$2" frame_is "$1" "$3+$(($4 + ${5%+*}))+${5#*+}"
    else
        expect_frame "$2" frame_is "$1" "centred:$3" "$4"
    fi
}

# Whether the window's client is on the monitor at MONITOR_X.
client_on() { # ID MONITOR_X
    local x
    IFS='x+' read -r _ _ x _ <<<"$(client_geometry "$1")"
    [ "$x" -ge "$2" ] && [ "$x" -lt $(($2 + ${MONITOR_SIZE%x*})) ]
}

# Moves the main window's frame to the monitor at MONITOR_X and waits there.
move_main() { # MONITOR_X
    wmctrl -i -r "$wid" -e "0,$(($1 + 100)),100,-1,-1"
    wait_until 10 client_on "$wid" "$1" \
        || fail "$wm: the main window did not move to the monitor at $1"
}

# A notice on the monitor at MONITOR_X, closed again with Enter.
check_notice() { # TITLE SIZE MONITOR_X [X+Y]
    local id title=$1
    id=$(window_named "$title") || fail "$wm: no '$title'"
    shift
    expect_on_monitor "$id" "$title" "$@"
    xdotool windowfocus --sync "$id" key Return
    closed "$title"
}

start_program "$duravari"
expect_on_monitor "$wid" "main window" "$MAIN_SIZE" 0

right=${MONITOR_SIZE%x*}
move_main "$right"
query 1 1 1800
check_notice "Year Out of Range" "$NOTICE_SIZE" "$right"
query 2 30 2000
check_notice "February is a short month" "$NOTICE_SIZE" "$right"
query 1 1 abc
check_notice "$NOLETTERS_TITLE" "$NOLETTERS_OUTER" "$right" "$NOLETTERS_PLACE"
xdotool windowfocus --sync "$wid" key alt+h
check_notice "What do I do?" "$WHATDO_SIZE" "$right"
focus_for_input "$wid"
click_control About...
check_notice "About Duravari" "$ABOUT_SIZE" "$right"
xdotool windowfocus --sync "$wid" key Escape
confirm=$(window_named Confirm) || fail "$wm: no confirmation box"
wait_until 5 client_on "$confirm" "$right" \
    || fail "$wm: the confirmation box is not on the right monitor: $(outer "$confirm")"
xdotool windowfocus --sync "$confirm" key Escape # No
closed Confirm

# Back on the left monitor, a notice shown before follows it there.
move_main 0
query 1 1 1800
check_notice "Year Out of Range" "$NOTICE_SIZE" 0
query 1 1 abc
check_notice "$NOLETTERS_TITLE" "$NOLETTERS_OUTER" 0 "$NOLETTERS_PLACE"
close_program
echo "PASS: $wm: windows open on the main window's monitor"
