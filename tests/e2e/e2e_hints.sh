#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# What a real window manager is told about each window and what it makes of
# it: the fixed-frame windows offer moving and closing only (their Motif
# hints; and where the manager keeps a list of allowed actions, neither
# resizing nor maximising is in it: some keep minimising in their menus),
# every one but the main window and the numeric-year notice stays off the
# taskbar and pager, and neither a maximise nor a resize request changes the
# main window's size.
#   e2e_hints.sh WM DURAVARI      (WM as for start_wm in lib.sh)
set -euo pipefail
wm=$1
duravari=$2
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/wm.sh"

start_xvfb
start_wm "$wm"

# Polls until the manager has framed the window: then it has read its hints.
expect_framed() { # ID WHAT
    wait_until 10 framed "$1" || fail "$wm: $2 was never framed"
}

motif_functions() { # ID
    xprop -id "$1" -notype _MOTIF_WM_HINTS | sed -n 's/^[^=]*= [^,]*, \([^,]*\),.*/\1/p'
}
motif_decorations() { # ID
    xprop -id "$1" -notype _MOTIF_WM_HINTS | sed -n 's/^[^=]*= [^,]*, [^,]*, \([^,]*\),.*/\1/p'
}

expect_fixed() { # ID WHAT
    local functions decorations allowed action
    functions=$(motif_functions "$1")
    [ "$((functions))" = $((MWM_FUNC_MOVE | MWM_FUNC_CLOSE)) ] \
        || fail "$wm: $2 offers Motif functions $functions, not move and close"
    # Border, title and menu: no resize handles, no minimise or maximise button.
    decorations=$(motif_decorations "$1")
    [ "$((decorations))" = $((MWM_DECOR_BORDER | MWM_DECOR_TITLE | MWM_DECOR_MENU)) ] \
        || fail "$wm: $2 has Motif decorations $decorations, not border, title and menu"
    allowed=$(xprop -id "$1" -notype _NET_WM_ALLOWED_ACTIONS 2>/dev/null) || true
    case $allowed in *=*)
        for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
            case $allowed in *_NET_WM_ACTION_$action*)
                fail "$wm: $2 allows $action: $allowed"
                ;;
            esac
        done
        ;;
    esac
}

expect_sizeable() { # ID WHAT
    local functions
    functions=$(motif_functions "$1")
    for f in $MWM_FUNC_RESIZE $MWM_FUNC_MINIMIZE $MWM_FUNC_MAXIMIZE; do
        [ $((functions & f)) != 0 ] || fail "$wm: $2 offers Motif functions $functions, without $f"
    done
}

expect_off_taskbar() { # ID WHAT yes|no
    local state
    state=$(xprop -id "$1" -notype _NET_WM_STATE 2>/dev/null) || true
    for s in SKIP_TASKBAR SKIP_PAGER; do
        case "$3:$state" in
        yes:*_NET_WM_STATE_$s*) ;;
        yes:*) fail "$wm: $2 is not $s: $state" ;;
        no:*_NET_WM_STATE_$s*) fail "$wm: $2 is $s: $state" ;;
        esac
    done
}

# A window of the program: framed, its hints as meant; then closed with Enter.
check_window() { # TITLE fixed|sizeable OFF_TASKBAR
    local id
    id=$(window_named "$1") || fail "$wm: no '$1'"
    expect_framed "$id" "$1"
    if [ "$2" = fixed ]; then expect_fixed "$id" "$1"; else expect_sizeable "$id" "$1"; fi
    expect_off_taskbar "$id" "$1" "$3"
    xdotool windowfocus --sync "$id" key Return
    closed "$1"
}

start_program "$duravari"
expect_framed "$wid" "main window"
expect_fixed "$wid" "main window"
expect_off_taskbar "$wid" "main window" no
designed=$(client_geometry "$wid")
case $designed in "$MAIN_SIZE"+*) ;; *) fail "$wm: main window is $designed" ;; esac

# Maximise, then resize; then a move, which the manager carries out after
# both: once the window has moved, both have been dealt with.
wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
wmctrl -i -r "$wid" -e 0,-1,-1,700,500
wmctrl -i -r "$wid" -e 0,40,50,-1,-1
moved() { [ "$(client_geometry "$wid")" != "$designed" ]; }
wait_until -q 10 moved || true
# Sets $now and $state; true once the window is at its size, not maximised.
kept_size() {
    now=$(client_geometry "$wid")
    state=$(xprop -id "$wid" -notype _NET_WM_STATE 2>/dev/null) || true
    [[ $now == "$MAIN_SIZE"+* && $state != *MAXIMIZED* ]]
}
wait_until -q 5 kept_size || true
case $now in "$MAIN_SIZE"+*) ;; *) fail "$wm: main window became $now ($state)" ;; esac
case $state in *MAXIMIZED*) fail "$wm: main window stays maximised: $state" ;; esac
echo "$wm: main window kept $MAIN_SIZE" \
    "($now; $(xprop -id "$wid" -notype _NET_WM_ALLOWED_ACTIONS 2>&1))"

xdotool windowfocus --sync "$wid" key Return # nothing chosen
check_window "You forgot something" fixed yes
query 1 1 1800
check_window "Year Out of Range" fixed yes
query 1 1 abc
check_window "$NOLETTERS_TITLE" sizeable no
xdotool windowfocus --sync "$wid" key alt+h
check_window "What do I do?" fixed yes
focus_for_input "$wid"
click_control About...
check_window "About Duravari" fixed yes

# The closing boxes, each checked before it is answered.
closing_box() { # ID TITLE
    expect_framed "$1" "$2"
    [ "$2" != Confirm ] || expect_fixed "$1" "$2"
    expect_off_taskbar "$1" "$2" yes
}
close_program closing_box
echo "PASS: $wm: fixed frames offer move and close only, off the taskbar but for two windows"
