#!/usr/bin/env bash
# The real program under a real window manager, in its own Xvfb: every
# window's outer frame (client plus the _NET_FRAME_EXTENTS the manager sets)
# is where and as large as the program means it, the fixed-frame windows are
# transient for the main window, and every window has an icon name.
#   e2e_wm.sh openbox|xfwm4|fluxbox|icewm DURAVARI
set -euo pipefail
wm=$1
duravari=$2
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/wm.sh"

start_xvfb
start_wm "$wm"

# Waits until a window's frame is framed, then for the expected geometry.
expect_frame() { # ID WHAT EXPECTED|centred:W:H
    local id=$1 what=$2 want=$3 got=
    for _ in $(seq 100); do
        got=$(outer "$id")
        if [ "$got" != unframed ]; then
            case $3 in centred:*)
                IFS=: read -r _ cw ch <<<"$3"
                want=$(centred_frame "$id" "$cw" "$ch")
                ;;
            esac
            [ "$got" = "$want" ] && break
        fi
        sleep 0.05
    done
    echo "$(date +%T.%N | cut -c1-12) $wm: $what: frame $got ($(xprop -id "$id" -notype _NET_FRAME_EXTENTS))"
    [ "$got" = "$want" ] || fail "$wm: $what: frame is $got, not $want"
}

expect_transient() { # ID WHAT (no third argument: transient for none)
    local prop want=${3:-}
    prop=$(xprop -id "$1" WM_TRANSIENT_FOR)
    if [ -n "$want" ]; then
        [ "$prop" = "WM_TRANSIENT_FOR(WINDOW): window id # $want" ] \
            || fail "$wm: $2 is not transient for the main window $want: $prop"
    else
        [ "$prop" = "WM_TRANSIENT_FOR:  not found." ] || fail "$wm: $2 is transient: $prop"
    fi
}

expect_icon_name() { # ID NAME
    local prop
    prop=$(xprop -id "$1" _NET_WM_ICON_NAME)
    [ "$prop" = "_NET_WM_ICON_NAME(UTF8_STRING) = \"$2\"" ] || fail "$wm: icon name: $prop"
}

# A fixed-frame notice: centred, transient for the main window, named; then
# closed with Enter on its focused OK button.
check_notice() { # TITLE CLIENT_W CLIENT_H
    local id
    id=$(window_named "$1") || fail "$wm: no '$1'"
    expect_frame "$id" "$1" "centred:$2:$3"
    expect_transient "$id" "$1" "$main_hex"
    expect_icon_name "$id" "$1"
    xdotool windowfocus --sync "$id" key Return
    closed "$1"
}

# A query by keyboard: a month (downs from January), a date key sequence for
# the date list, a year; then Enter.
query() { # MONTH_DOWNS DATE_KEYS YEAR
    focus_for_input "$wid"
    xdotool mousemove $((X + 168)) $((Y + 50)) click 1 key --delay 20 Home
    for _ in $(seq "$1"); do xdotool key --delay 10 Down; done
    # shellcheck disable=SC2086
    xdotool key --delay 20 Tab $2 Tab End BackSpace BackSpace BackSpace BackSpace
    xdotool type --delay 20 "$3"
    xdotool key Return
}

start_program "$duravari"
main_hex=$(printf '0x%x' "$wid")
# The client's place on the screen (xdotool's counts the frame twice).
eval "$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ { print "X=" $4 }
    /Absolute upper-left Y/ { print "Y=" $4 }')"
expect_frame "$wid" "main window" centred:453:284
expect_transient "$wid" "main window"
expect_icon_name "$wid" "Ruvovaze's Duravari"

xdotool windowfocus --sync "$wid" key Return # nothing chosen
check_notice "You forgot something" 317 214
query 0 Home 1800
check_notice "Year Out of Range" 317 214
query 3 End 2000 # 31 April
check_notice "Some months have only 30 days" 317 214
query 1 "End Up" 2000 # 30 February
check_notice "February is a short month" 317 214

# The numeric-year notice: its own place and outer size on every showing, a
# taskbar entry of its own (not transient), a size changed by hand kept.
noletters="Save keystrokss"
for showing in 1 2 3; do
    query 0 Home abc
    id=$(window_named "$noletters") || fail "$wm: no '$noletters' (showing $showing)"
    if [ "$showing" = 3 ]; then
        want=$resized_to
    else
        want=264x232+273+104
    fi
    expect_frame "$id" "$noletters, showing $showing" "$want"
    expect_transient "$id" "$noletters"
    expect_icon_name "$id" "$noletters"
    if [ "$showing" = 2 ]; then # the user makes it larger
        xdotool windowsize --sync "$id" 300 250
        sleep 0.3
        resized_to=$(outer "$id")
        case $resized_to in 264x232*) fail "$wm: '$noletters' could not be resized" ;; esac
    fi
    xdotool windowfocus --sync "$id" key Return
    closed "$noletters"
done

xdotool windowfocus --sync "$wid" key alt+h
check_notice "What do I do?" 361 289
# About... by the mouse; once more if no box comes: a click while the last
# notice's showing is still ending (hidden, its loop not yet left) is not
# taken, and on a loaded machine that moment can last.
for _ in 1 2; do
    focus_for_input "$wid"
    xdotool mousemove $((X + 144 + 44)) $((Y + 208 + 16)) click 1
    visible_window "$(title_pattern "About Duravari")" 3 >/dev/null && break
done
check_notice "About Duravari" 298 213

# The closing boxes stay over the main window too.
transient_for_main() { expect_transient "$1" "$2" "$main_hex"; }
close_program transient_for_main
echo "PASS: $wm: frames placed and sized, transient and named as meant"
