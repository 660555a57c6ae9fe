#!/usr/bin/env bash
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

MWM_FUNC_RESIZE=0x2
MWM_FUNC_MINIMIZE=0x8
MWM_FUNC_MAXIMIZE=0x10

# Polls until the manager has framed the window: then it has read its hints.
framed() { # ID WHAT
    for _ in $(seq 200); do
        [ "$(outer "$1")" != unframed ] && return 0
        sleep 0.05
    done
    fail "$wm: $2 was never framed"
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
    [ "$((functions))" = 36 ] || fail "$wm: $2 offers Motif functions $functions, not move and close"
    # Border, title and menu: no resize handles, no minimise or maximise button.
    decorations=$(motif_decorations "$1")
    [ "$((decorations))" = 26 ] || fail "$wm: $2 has Motif decorations $decorations"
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
    framed "$id" "$1"
    if [ "$2" = fixed ]; then expect_fixed "$id" "$1"; else expect_sizeable "$id" "$1"; fi
    expect_off_taskbar "$id" "$1" "$3"
    xdotool windowfocus --sync "$id" key Return
    closed "$1"
}

start_program "$duravari"
framed "$wid" "main window"
expect_fixed "$wid" "main window"
expect_off_taskbar "$wid" "main window" no
designed=$(client_geometry "$wid")
case $designed in 453x284+*) ;; *) fail "$wm: main window is $designed" ;; esac

# Maximise, then resize; then a move, which the manager carries out after
# both: once the window has moved, both have been dealt with.
wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
wmctrl -i -r "$wid" -e 0,-1,-1,700,500
wmctrl -i -r "$wid" -e 0,40,50,-1,-1
for _ in $(seq 200); do
    [ "$(client_geometry "$wid")" != "$designed" ] && break
    sleep 0.05
done
now=
for _ in $(seq 100); do
    now=$(client_geometry "$wid")
    state=$(xprop -id "$wid" -notype _NET_WM_STATE 2>/dev/null) || true
    case "$now:$state" in 453x284+*:*MAXIMIZED*) ;; 453x284+*) break ;; esac
    sleep 0.05
done
case $now in 453x284+*) ;; *) fail "$wm: main window became $now ($state)" ;; esac
case $state in *MAXIMIZED*) fail "$wm: main window stays maximised: $state" ;; esac
echo "$wm: main window kept 453x284 ($now; $(xprop -id "$wid" -notype _NET_WM_ALLOWED_ACTIONS 2>&1))"

eval "$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ { print "X=" $4 }
    /Absolute upper-left Y/ { print "Y=" $4 }')"
query_year() { # YEAR: the first rows of both lists, by mouse, and the year typed
    focus_for_input "$wid"
    xdotool mousemove $((X + 168)) $((Y + 48)) click 1 sleep 0.05 \
        mousemove $((X + 388)) $((Y + 48)) click 1 sleep 0.05 \
        mousemove $((X + 348)) $((Y + 172)) click 1 sleep 0.05 key ctrl+a BackSpace
    xdotool type --delay 20 "$1"
    xdotool key Return
}

xdotool windowfocus --sync "$wid" key Return # nothing chosen
check_window "You forgot something" fixed yes
query_year 1800
check_window "Year Out of Range" fixed yes
query_year abc
check_window "Save keystrokss" sizeable no
xdotool windowfocus --sync "$wid" key alt+h
check_window "What do I do?" fixed yes
focus_for_input "$wid"
xdotool mousemove $((X + 144 + 44)) $((Y + 208 + 16)) click 1 # About...
check_window "About Duravari" fixed yes

xdotool windowfocus --sync "$wid" key Escape
confirm=$(window_named Confirm) || fail "$wm: no confirmation box"
framed "$confirm" Confirm
expect_fixed "$confirm" Confirm
expect_off_taskbar "$confirm" Confirm yes
xdotool windowfocus --sync "$confirm" key Return
info=$(window_named Information) || fail "$wm: no information box"
framed "$info" Information
expect_off_taskbar "$info" Information yes
xdotool windowfocus --sync "$info" key Return
code=0
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "$wm: program still running after the closing boxes"
wait "$app" || code=$?
app=
[ "$code" = 0 ] || fail "$wm: exit code $code"
echo "PASS: $wm: fixed frames offer move and close only, off the taskbar but for two windows"
