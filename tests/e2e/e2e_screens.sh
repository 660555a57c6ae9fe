#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# A screen that changes under the program: the main window and an open modal
# notice must end wholly on the screen that remains, at their sizes.
#   monitor: two monitors side by side (xrandr --setmonitor), the right one
#            the primary, where both windows open (xfwm4, which knows only
#            monitors with an output, keeps them partly on the left one);
#            then it is removed and the X screen keeps its width.
#   shrink:  one 2048 px wide screen, the windows centred on it; then the
#            screen itself shrinks to 1024 px (xrandr --fb).
#   e2e_screens.sh WM|none monitor|shrink DURAVARI   (WM as for start_wm in lib.sh)
set -euo pipefail
wm=$1
change=$2
duravari=$3
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/wm.sh"

XVFB_SCREEN=2048x768x24 start_xvfb
if [ "$change" = monitor ]; then
    xrandr --setmonitor left 1024/270x768/203+0+0 screen >/dev/null
    xrandr --setmonitor '*right' 1024/270x768/203+1024+0 none
    monitors=$(xrandr --listmonitors)
    [[ $monitors == *"Monitors: 2"* ]] || fail "no two monitors: $monitors"
fi
[ "$wm" = none ] || start_wm "$wm"

# The outer frame, WxH+X+Y: the client alone without a manager.
frame_of() { # ID
    if [ "$wm" = none ]; then client_geometry "$1"; else outer "$1"; fi
}

screen_w=${MONITOR_SIZE%x*} screen_h=${MONITOR_SIZE#*x} # after the change

# Whether the window's outer frame (set in $got) lies wholly in [X0, X1) x
# [0, screen_h), at the size it had (SIZE, WxH).
within() { # ID X0 X1 SIZE
    local w h x y
    got=$(frame_of "$1")
    [ "$got" != unframed ] || return 1
    IFS='x+' read -r w h x y <<<"$got"
    [ "$x" -ge "$2" ] && [ $((x + w)) -le "$3" ] && [ "$y" -ge 0 ] \
        && [ $((y + h)) -le "$screen_h" ] && [ "${w}x${h}" = "$4" ]
}
# Whether at least a third of the window's outer frame (set in $got) lies
# right of where the screen ends after the change.
beyond() { # ID
    local w x
    got=$(frame_of "$1")
    [ "$got" != unframed ] || return 1
    IFS='x+' read -r w _ x _ <<<"$got"
    [ $((3 * (x + w - screen_w))) -ge "$w" ]
}
# Polls for 10 s until the window is where PLACE says (within X0 X1 SIZE, or
# beyond); prints its frame.
wait_frame() { # PLACE ID [X0 X1 SIZE]
    local code=0
    wait_until -q 10 "$@" || code=$?
    echo "$got"
    return "$code"
}

start_program "$duravari"
xdotool windowfocus --sync "$wid" key alt+h
notice=$(window_named "What do I do?") || fail "$wm: no 'What do I do?'"
main_frame=$(wait_frame beyond "$wid") \
    || fail "$wm: the main window is not on the right: $main_frame"
notice_frame=$(wait_frame beyond "$notice") \
    || fail "$wm: the notice is not on the right: $notice_frame"
echo "$wm, before: main window $main_frame, notice $notice_frame"

if [ "$change" = monitor ]; then
    xrandr --delmonitor right
    monitors=$(xrandr --listmonitors)
    [[ $monitors == *"Monitors: 1"* ]] || fail "the monitor is still there: $monitors"
else
    xrandr --newmode half 0 1024 0 0 1024 768 0 0 768
    xrandr --addmode screen half
    xrandr --output screen --mode half --fb 1024x768
    size=$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9x]*\) pixels.*/\1/p')
    [ "$size" = 1024x768 ] || fail "the screen did not shrink: $size"
fi

got=$(wait_frame within "$wid" 0 "$screen_w" "${main_frame%%+*}") \
    || fail "$wm, after the $change change: the main window is at $got, not wholly on the screen at ${main_frame%%+*}"
echo "$wm, after: main window $got"
got=$(wait_frame within "$notice" 0 "$screen_w" "${notice_frame%%+*}") \
    || fail "$wm, after the $change change: the notice is at $got, not wholly on the screen at ${notice_frame%%+*}"
echo "$wm, after: notice $got"

xdotool windowfocus --sync "$notice" key Return
closed "What do I do?"
close_program
echo "PASS: $wm: the windows are wholly on the screen after the $change change"
