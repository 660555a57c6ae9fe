#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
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
check_notice() { # TITLE CLIENT_SIZE
    local id
    id=$(window_named "$1") || fail "$wm: no '$1'"
    expect_frame "$1" frame_is "$id" "centred:$2"
    expect_transient "$id" "$1" "$main_hex"
    expect_icon_name "$id" "$1"
    xdotool windowfocus --sync "$id" key Return
    closed "$1"
}

start_program "$duravari"
main_hex=$(printf '0x%x' "$wid")
expect_frame "main window" frame_is "$wid" "centred:$MAIN_SIZE"
expect_transient "$wid" "main window"
expect_icon_name "$wid" "$MAIN_TITLE"

xdotool windowfocus --sync "$wid" key Return # nothing chosen
check_notice "You forgot something" "$NOTICE_SIZE"
query 1 1 1800
check_notice "Year Out of Range" "$NOTICE_SIZE"
query 4 31 2000
check_notice "Some months have only 30 days" "$NOTICE_SIZE"
query 2 30 2000
check_notice "February is a short month" "$NOTICE_SIZE"

# The numeric-year notice: its own place and outer size on every showing, a
# taskbar entry of its own (not transient), a size changed by hand kept.
noletters=$NOLETTERS_TITLE
for showing in 1 2 3; do
    query 1 1 abc
    id=$(window_named "$noletters") || fail "$wm: no '$noletters' (showing $showing)"
    if [ "$showing" = 3 ]; then
        frame=$resized_to
    else
        frame=$NOLETTERS_OUTER+$NOLETTERS_PLACE
    fi
    expect_frame "$noletters, showing $showing" frame_is "$id" "$frame"
    expect_transient "$id" "$noletters"
    expect_icon_name "$id" "$noletters"
    if [ "$showing" = 2 ]; then # the user makes it larger
        xdotool windowsize --sync "$id" 300 250
        sleep 0.3
        resized_to=$(outer "$id")
        [[ $resized_to != "$NOLETTERS_OUTER"+* ]] || fail "$wm: '$noletters' could not be resized"
    fi
    xdotool windowfocus --sync "$id" key Return
    closed "$noletters"
done

xdotool windowfocus --sync "$wid" key alt+h
check_notice "What do I do?" "$WHATDO_SIZE"
# About... by the mouse; once more if no box comes: a click while the last
# notice's showing is still ending (hidden, its loop not yet left) is not
# taken, and on a loaded machine that moment can last.
for _ in 1 2; do
    focus_for_input "$wid"
    click_control About...
    visible_window "$(title_pattern "About Duravari")" 3 >/dev/null && break
done
check_notice "About Duravari" "$ABOUT_SIZE"

# The closing boxes stay over the main window too.
transient_for_main() { expect_transient "$1" "$2" "$main_hex"; }
close_program transient_for_main
echo "PASS: $wm: frames placed and sized, transient and named as meant"
