#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# The real program on Qt's Wayland platform under sway, headless, with no X
# server: every window floats (none is tiled over the screen), at the size
# the program drew it, centred on the main window (the main window on the
# screen); the fixed-frame ones keep their size when the compositor resizes
# them, the numeric-year notice takes a size given by hand and keeps it for
# its next showing; keys by a Wayland keyboard do what they do under X11.
#   e2e_wayland.sh PLATFORM DURAVARI
# PLATFORM: the user's QT_QPA_PLATFORM ("wayland", "wayland;xcb"), or "auto":
# none set and no DISPLAY, where the program finds the Wayland display itself.
set -euo pipefail
platform=$1
duravari=$2
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/wayland.sh"

start_sway
if [ "$platform" = auto ]; then
    unset QT_QPA_PLATFORM
else
    export QT_QPA_PLATFORM="$platform"
fi
export NO_AT_BRIDGE=1

near() { [ $(($1 - $2)) -le 2 ] && [ $(($2 - $1)) -le 2 ]; } # in doubled pixels: 1 px

# Whether the window is mapped, placed and focused as expect_window wants;
# sets $floating, $w, $h, $cx, $cy and $focused.
as_meant() { # TITLE SIZE CX2 CY2
    read -r floating w h cx cy _ focused <<<"$(sway_window "$1")"
    [ "$floating" = yes ] && { [ -z "$2" ] || [ "${w}x$h" = "$2" ]; } \
        && near "$cx" "$3" && near "$cy" "$4" && [ "$focused" = yes ]
}

# A window shown floating at this size (WxH; any, if empty), centred on the
# point CX2 CY2 (twice its coordinates); returns once it has the keyboard too.
expect_window() { # TITLE SIZE CX2 CY2
    local floating w h cx cy focused
    sway_wait "$1" >/dev/null
    wait_until -q 5 as_meant "$@" || true
    [ "$focused" = yes ] || fail "'$1' never had the keyboard"
    echo "$(date +%T.%N | cut -c1-12) '$1': floating $floating, ${w}x$h, centre ($((cx / 2)), $((cy / 2)))"
    [ "$floating" = yes ] || fail "'$1' is tiled, not floating"
    [ -z "$2" ] || [ "${w}x$h" = "$2" ] || fail "'$1' is ${w}x$h, not $2"
    if ! near "$cx" "$3" || ! near "$cy" "$4"; then
        fail "'$1' is centred at ($((cx / 2)), $((cy / 2))), not ($(($3 / 2)), $(($4 / 2)))"
    fi
}

resize() { # TITLE W H
    local id
    read -r _ _ _ _ _ id _ <<<"$(sway_wait "$1")"
    swaymsg "[con_id=$id] resize set $2 $3" >/dev/null
}

# The main window, placed once sway has drawn its title: floating, centred on
# the screen.
"$duravari" >"$work/app.log" 2>&1 &
app=$!
IFS=x read -r screen_w screen_h <<<"$MONITOR_SIZE"
expect_window "$MAIN_TITLE" "$MAIN_SIZE" "$screen_w" "$screen_h"
read -r _ _ _ main_cx main_cy _ <<<"$(sway_window "$MAIN_TITLE")"

# The fixed-frame notices, centred on the main window. (sway floats a window
# with a parent, or one whose least size is its largest: the main window is
# one of those.)
# One resized by sway (which resizes whatever a window's hints say) is
# shown again at its own size.
for showing in 1 2; do
    keys Return # nothing chosen
    expect_window "You forgot something" "$NOTICE_SIZE" "$main_cx" "$main_cy"
    [ "$showing" = 2 ] || { resize "You forgot something" 600 500; sleep 0.5; }
    keys Return
    sway_closed "You forgot something"
done
wtype -M alt -k h -m alt
expect_window "What do I do?" "$WHATDO_SIZE" "$main_cx" "$main_cy"
keys Return
sway_closed "What do I do?"

# The numeric-year notice: a window of its own that still floats over the
# main window, resizable, and shown again at the size the user gave it.
# (The focus starts in the month list and comes back to the year field.)
noletters=$NOLETTERS_TITLE
keys Home Tab Home Tab
for showing in 1 2 3; do
    [ "$showing" = 1 ] || wtype -M shift -k Tab -k Tab -m shift -k Home -k Tab -k Home -k Tab
    wtype abc
    keys Return
    if [ "$showing" = 3 ]; then
        expect_window "$noletters" 296x223 "$main_cx" "$main_cy"
    else
        expect_window "$noletters" "$NOLETTERS_OUTER" "$main_cx" "$main_cy"
    fi
    # sway's frame around it: a border of 2 and a title of 25 pixels.
    [ "$showing" != 2 ] || resize "$noletters" 300 250
    sleep 0.5
    keys Return
    sway_closed "$noletters"
done

# Closing: the two boxes over the main window, then exit code 0.
keys Escape
# A key pressed the moment a box maps can reach it before Qt has focused
# its button; a user's comes later.
expect_window Confirm "" "$main_cx" "$main_cy"
sleep 0.5
keys Return
expect_window Information "" "$main_cx" "$main_cy"
sleep 0.5
keys Return
if ! wait_until -q 5 ended "$app"; then
    fail "program still running after the closing boxes; sway shows:" \
        "$(swaymsg -t get_tree | grep '"name"' | tr -s ' \n' ' ')"
fi
code=0
wait "$app" || code=$?
app=
[ "$code" = 0 ] || fail "exit code $code"
# Found by itself, the platform is named in one line; chosen by the user, not.
# (Each wtype is a new keyboard, which sway 1.10 makes the seat's before its
# keymap is told: Qt 6.8 warns of that keymap-less moment, which a real
# keyboard never has.)
sed -i '/^qt\.qpa\.wayland: unknown keymap format: 0$/d' "$work/app.log"
lines=$(wc -l <"$work/app.log")
if [ "$platform" = auto ]; then
    [ "$lines" -le 1 ] || fail "the program wrote $lines lines: $(cat "$work/app.log")"
else
    [ "$lines" = 0 ] || fail "the program wrote: $(cat "$work/app.log")"
fi
echo "PASS: sway ($platform): every window floats at its size, centred on the main window"
