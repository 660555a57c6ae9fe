# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034 # constants for the scripts that source it
# What the window manager tells of the windows it manages, for the scripts
# that run one (lib.sh's start_wm). Source after lib.sh.

# The Motif window manager hints (_MOTIF_WM_HINTS, as Motif's MwmUtil.h
# numbers them): the functions a manager offers, the decorations it draws.
MWM_FUNC_RESIZE=0x2
MWM_FUNC_MOVE=0x4
MWM_FUNC_MINIMIZE=0x8
MWM_FUNC_MAXIMIZE=0x10
MWM_FUNC_CLOSE=0x20
MWM_DECOR_BORDER=0x2
MWM_DECOR_TITLE=0x8
MWM_DECOR_MENU=0x10

# The outer frame of a window, WxH+X+Y (client plus the _NET_FRAME_EXTENTS
# the manager set); "unframed" until it has set them.
outer() { # ID
    local extents l r t b x='' y='' w='' h=
    extents=$(xprop -id "$1" -notype _NET_FRAME_EXTENTS 2>/dev/null) || true
    case $extents in *=*) ;; *)
        echo unframed
        return
        ;;
    esac
    IFS=', ' read -r l r t b <<<"${extents#*= }"
    IFS='x+' read -r w h x y <<<"$(client_geometry "$1")"
    echo "$((w + l + r))x$((h + t + b))+$((x - l))+$((y - t))"
}

# The outer frame a window of this client size has once the manager has
# framed it and it is centred on the monitor (MONITOR_SIZE) whose left edge
# is at MONITOR_X (0 if not given), WxH+X+Y.
centred_frame() { # ID W H [MONITOR_X]
    local extents l r t b fw fh x y sw sh
    extents=$(xprop -id "$1" -notype _NET_FRAME_EXTENTS)
    IFS=', ' read -r l r t b <<<"${extents#*= }"
    IFS=x read -r sw sh <<<"$MONITOR_SIZE"
    fw=$(($2 + l + r))
    fh=$(($3 + t + b))
    x=$(((sw - fw) / 2))
    y=$(((sh - fh) / 2))
    echo "${fw}x${fh}+$((${4:-0} + (x > 0 ? x : 0)))+$((y > 0 ? y : 0))"
}

# Whether the window's outer frame (set in $got) is the one meant (set in
# $want): this one, or centred on the monitor at MONITOR_X for its client
# size; not while it is unframed.
frame_is() { # ID WxH+X+Y|centred:WxH [MONITOR_X]
    local size
    got=$(outer "$1")
    want=$2
    [ "$got" != unframed ] || return 1
    if [[ $2 == centred:* ]]; then
        size=${2#centred:}
        want=$(centred_frame "$1" "${size%x*}" "${size#*x}" "${3:-0}")
    fi
    [ "$got" = "$want" ]
}

# Polls until the window's frame is the one meant, says it, and fails where
# it never is. MEANT ID ARGS... tells (frame_is, or one like it that sets $got
# and $want).
expect_frame() { # WHAT MEANT ID ARGS...
    local what=$1 code=0
    shift
    got='' want=''
    wait_until -q 10 "$@" || code=$?
    echo "$(date +%T.%N | cut -c1-12) ${wm:+$wm: }$what: frame $got" \
        "($(xprop -id "$2" -notype _NET_FRAME_EXTENTS 2>&1))"
    [ "$code" = 0 ] || fail "${wm:+$wm: }$what: frame is $got, not $want"
}

# Whether the manager has framed the window: then it has read its hints.
framed() { [ "$(outer "$1")" != unframed ]; } # ID
