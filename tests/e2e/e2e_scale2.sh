#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# At a device pixel ratio of 2 (QT_SCALE_FACTOR=2) under a real window
# manager: the frame it tells in device pixels is halved before the program
# fits its windows to it. The main window's outer frame is centred on the
# 2048x1536 screen, and the numeric-year notice's outer frame has its
# designed place and size, each exactly as the halved frame gives them.
#   e2e_scale2.sh openbox|xfwm4|... DURAVARI
set -euo pipefail
wm=$1
duravari=$2
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/wm.sh"

XVFB_SCREEN=2048x1536x24 start_xvfb
start_wm "$wm"
export QT_SCALE_FACTOR=2

# Independent pixels of a device length, as Qt rounds a frame margin.
half() { echo $((($1 + 1) / 2)); }

# The outer frame, in device pixels, of a window whose frame (in independent
# pixels: LEFT TOP) is at X Y with a client of W x H, for the native extents
# the manager told.
outer_for() { # ID X Y W H: x and y may be "centred"
    local extents l r t b L R T B x=$2 y=$3
    extents=$(xprop -id "$1" -notype _NET_FRAME_EXTENTS)
    IFS=', ' read -r l r t b <<<"${extents#*= }"
    L=$(half "$l") R=$(half "$r") T=$(half "$t") B=$(half "$b")
    [ "$x" != centred ] || x=$(((${MONITOR_SIZE%x*} - ($4 + L + R)) / 2))
    [ "$y" != centred ] || y=$(((${MONITOR_SIZE#*x} - ($5 + T + B)) / 2))
    echo "$((2 * $4 + l + r))x$((2 * $5 + t + b))+$((2 * (x + L) - l))+$((2 * (y + T) - t))"
}

# Whether two frames, WxH+X+Y, differ by at most a device pixel in each
# number: a margin of an odd number of device pixels is half a pixel off
# either way (a frame not halved is off by half the title bar).
close_to() { # GOT WANT
    local a b i
    IFS='x+' read -r -a a <<<"$1"
    IFS='x+' read -r -a b <<<"$2"
    for i in 0 1 2 3; do
        [ "${a[i]}" -ge $((b[i] - 1)) ] && [ "${a[i]}" -le $((b[i] + 1)) ] || return 1
    done
}

expect_outer() { # ID WHAT X Y WxH (client size from the frame for a sizeable one: see below)
    expect_frame "$2 at ratio 2" outer_as_meant "$1" "$3" "$4" "${5%x*}" "${5#*x}"
}

# Sets $got to the window's frame and $want to the one meant.
outer_as_meant() { # ID X Y W H
    got=$(outer "$1")
    [ "$got" != unframed ] || return 1
    want=$("${outer_of:-outer_for}" "$@")
    close_to "$got" "$want"
}

start_program "$duravari"
expect_outer "$wid" "main window" centred centred "$MAIN_SIZE"

# The numeric-year notice keeps an outer size of 264 x 232: its client is
# that less the halved frame.
sizeable_outer() { # ID X Y OUTER_W OUTER_H
    local extents l r t b
    extents=$(xprop -id "$1" -notype _NET_FRAME_EXTENTS)
    IFS=', ' read -r l r t b <<<"${extents#*= }"
    outer_for "$1" "$2" "$3" $(($4 - $(half "$l") - $(half "$r"))) $(($5 - $(half "$t") - $(half "$b")))
}
query 1 1 abc
notice=$(window_named "$NOLETTERS_TITLE") || fail "$wm: no numeric-year notice"
outer_of=sizeable_outer expect_outer "$notice" "numeric-year notice" "${NOLETTERS_PLACE%+*}" \
    "${NOLETTERS_PLACE#*+}" "$NOLETTERS_OUTER"
xdotool windowfocus --sync "$notice" key Return
closed "$NOLETTERS_TITLE"

close_program
echo "PASS: $wm at ratio 2: frames fitted to the manager's, halved"
