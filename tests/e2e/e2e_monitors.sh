#!/usr/bin/env bash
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
xrandr --listmonitors | grep -q 'Monitors: 2' || fail "no two monitors: $(xrandr --listmonitors)"
start_wm "$wm"

# Polls until the window's outer frame is the wanted one: centred on the
# monitor with its left edge at MONITOR_X, the client W x H; or, with a
# place given, there from the monitor's corner, outer size W x H.
expect_on_monitor() { # ID WHAT W H MONITOR_X [X Y]
    local got want
    for _ in $(seq 200); do
        got=$(outer "$1")
        if [ "$got" != unframed ]; then
            if [ $# -gt 5 ]; then
                want="$3x$4+$(($5 + $6))+$7"
            else
                want=$(centred_frame "$1" "$3" "$4" "$5")
            fi
            [ "$got" = "$want" ] && break
        fi
        sleep 0.05
    done
    echo "$wm: $2: frame $got"
    [ "$got" = "$want" ] || fail "$wm: $2: frame is $got, not $want"
}

# Moves the main window's frame to the monitor at MONITOR_X and waits there.
move_main() { # MONITOR_X
    wmctrl -i -r "$wid" -e "0,$(($1 + 100)),100,-1,-1"
    for _ in $(seq 200); do
        IFS='x+' read -r _ _ x _ <<<"$(client_geometry "$wid")"
        [ "$x" -ge "$1" ] && [ "$x" -lt $(($1 + 1024)) ] && return 0
        sleep 0.05
    done
    fail "$wm: the main window did not move to the monitor at $1"
}

# A query by mouse and keys: a month (downs from January), a date key
# sequence for the date list, a year; then Enter.
query() { # MONTH_DOWNS DATE_KEYS YEAR
    local x y
    IFS='x+' read -r _ _ x y <<<"$(client_geometry "$wid")"
    focus_for_input "$wid"
    xdotool mousemove $((x + 168)) $((y + 48)) click 1 sleep 0.05 key --delay 20 Home
    for _ in $(seq "$1"); do xdotool key --delay 10 Down; done
    # shellcheck disable=SC2086
    xdotool mousemove $((x + 388)) $((y + 48)) click 1 sleep 0.05 key --delay 20 $2
    xdotool mousemove $((x + 348)) $((y + 172)) click 1 sleep 0.05 key ctrl+a BackSpace
    xdotool type --delay 20 "$3"
    xdotool key Return
}

# A notice on the monitor at MONITOR_X, closed again with Enter.
check_notice() { # TITLE W H MONITOR_X [X Y]
    local id title=$1
    id=$(window_named "$title") || fail "$wm: no '$title'"
    shift
    expect_on_monitor "$id" "$title" "$@"
    xdotool windowfocus --sync "$id" key Return
    closed "$title"
}

start_program "$duravari"
expect_on_monitor "$wid" "main window" 453 284 0

move_main 1024
query 0 Home 1800
check_notice "Year Out of Range" 317 214 1024
query 1 "End Up" 2000 # 30 February
check_notice "February is a short month" 317 214 1024
query 0 Home abc
check_notice "Save keystrokss" 264 232 1024 273 104
xdotool windowfocus --sync "$wid" key alt+h
check_notice "What do I do?" 361 289 1024
IFS='x+' read -r _ _ X Y <<<"$(client_geometry "$wid")"
focus_for_input "$wid"
xdotool mousemove $((X + 144 + 44)) $((Y + 208 + 16)) click 1 # About...
check_notice "About Duravari" 298 213 1024
xdotool windowfocus --sync "$wid" key Escape
confirm=$(window_named Confirm) || fail "$wm: no confirmation box"
for _ in $(seq 100); do
    IFS='x+' read -r _ _ x _ <<<"$(client_geometry "$confirm")"
    [ "$x" -ge 1024 ] && break
    sleep 0.05
done
[ "$x" -ge 1024 ] || fail "$wm: the confirmation box is not on the right monitor: $(outer "$confirm")"
xdotool windowfocus --sync "$confirm" key Escape # No
closed Confirm

# Back on the left monitor, a notice shown before follows it there.
move_main 0
query 0 Home 1800
check_notice "Year Out of Range" 317 214 0
query 0 Home abc
check_notice "Save keystrokss" 264 232 0 273 104
close_program
echo "PASS: $wm: windows open on the main window's monitor"
