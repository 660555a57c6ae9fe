# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034,SC2154 # constants for the scripts; lib.sh's wid, work
# The program's windows as the tests meet them: its controls found by their
# accessible names, through AT-SPI where an accessibility bus runs
# (start_accessibility_bus in lib.sh) and otherwise from the one table below,
# and the query asked through them. Sourced by lib.sh.

# The main window's controls by their accessible names (what a screen reader
# says), with their AT-SPI roles and their places in the client area, X Y W H,
# as the form lays them out. Where AT-SPI runs, e2e_atspi.sh checks that the
# program agrees.
MONTH_LIST="Select a Month:"
DATE_LIST="Select a Date:"
YEAR_FIELD="Enter a Year between 1901 and 2099:"
CONTROLS=(
    "$MONTH_LIST|list|128 40 121 97"        # MonthListBox
    "$DATE_LIST|list|368 40 57 97"          # DateListBox
    "$YEAR_FIELD|text|288 160 121 24"       # YearEdit
    "OK|push button|32 208 89 33"           # OKbutt
    "About...|push button|144 208 89 33"    # BitBtn1
    "Help|push button|256 208 89 33"        # HelpButt
    "Close|push button|360 208 89 33"       # CloseButt
)
LIST_ROW_HEIGHT=16
LIST_FRAME=2 # the style's frame around a list's rows
MONTH_ROWS=12
DATE_ROWS=31

# The windows' client areas, WxH, by title; the numeric-year notice's outer
# frame instead, and its place from the corner of its owner's monitor.
MAIN_TITLE="Ruvovaze's Duravari"
MAIN_SIZE=453x284
NOTICE_SIZE=317x214 # the four framed notices
WHATDO_SIZE=361x289 # "What do I do?"
ABOUT_SIZE=298x213  # "About Duravari"
NOLETTERS_TITLE="Save keystrokss"
NOLETTERS_OUTER=264x232
NOLETTERS_PLACE=273+104
MONITOR_SIZE=1024x768 # Xvfb's screen; two side by side where XVFB_SCREEN is wider

# The main window's colours, #rrggbb as xshot reads them.
SILVER="#c0c0c0" # before a verdict
TEAL="#008080"   # the verdict of a valid date
WHITE="#ffffff"  # the year field

# The client area of a window on the screen, WxH+X+Y (xdotool's own counts a
# manager's frame twice).
client_geometry() { # ID
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w "x" h "+" x "+" y }'
}

# Where a control of the main window is on the screen, or a list's row (0
# the first), "X Y W H": from AT-SPI where it runs, else from the table and
# the window's place (in device pixels: QT_SCALE_FACTOR, a whole number,
# scales it).
control_box() { # NAME [ROW]
    local row name role box x y scale=${QT_SCALE_FACTOR:-1}
    for row in "${CONTROLS[@]}"; do
        IFS='|' read -r name role box <<<"$row"
        [ "$name" = "$1" ] && break
        name=
    done
    [ -n "$name" ] || fail "no control '$1' in the table"
    if [ -n "${atspi_bus:-}" ]; then
        /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi_probe.py" find "$role" "$@" \
            || fail "AT-SPI shows no $role named '$1'${2:+ with a row $2}"
        return
    fi
    IFS='x+' read -r _ _ x y <<<"$(client_geometry "$wid")"
    read -r -a box <<<"$box"
    if [ $# -gt 1 ]; then
        box[1]=$((box[1] + LIST_FRAME + $2 * LIST_ROW_HEIGHT))
        box[3]=$LIST_ROW_HEIGHT
    fi
    echo "$((x + scale * box[0])) $((y + scale * box[1])) $((scale * box[2])) $((scale * box[3]))"
}

# A click on the centre of a control of the main window, or of a list's row.
# By way of a corner: a --sync move to where the pointer already is (the last
# run's click) waits for a motion that never comes.
click_control() { # NAME [ROW]
    local box x y w h
    box=$(control_box "$@") || exit 1
    read -r x y w h <<<"$box"
    xdotool mousemove --sync 1 1 mousemove --sync $((x + w / 2)) $((y + h / 2)) click 1
}

# The keys, for xdotool, that move a list of COUNT rows to its row N (1 the
# first) by the shorter way, from its first row or its last.
keys_to_row() { # N COUNT
    local key=Down from=Home n=$(($1 - 1)) i
    if [ $((2 * $1)) -gt $(($2 + 1)) ]; then
        key=Up from=End n=$(($2 - $1))
    fi
    printf 'key --delay 20 %s' "$from"
    [ "$n" = 0 ] || printf ' key --delay 10'
    for ((i = 0; i < n; i++)); do printf ' %s' "$key"; done
    echo
}

# A query with real X input: the month list clicked on its first row, its
# month MONTH (1 to 12) and the date list's DATE (1 to 31) chosen by keys,
# the year field's text replaced by YEAR; then Enter.
query() { # MONTH DATE YEAR
    focus_for_input "$wid"
    click_control "$MONTH_LIST" 0
    # shellcheck disable=SC2046 # the keys are words
    xdotool $(keys_to_row "$1" "$MONTH_ROWS") key --delay 20 Tab $(keys_to_row "$2" "$DATE_ROWS") \
        key --delay 20 Tab ctrl+a BackSpace type --delay 20 "$3"
    xdotool key Return
}

# The colour of a pixel of the main window's client area, #rrggbb.
main_pixel() { # X Y
    local x y
    IFS='x+' read -r _ _ x y <<<"$(client_geometry "$wid")"
    "$XSHOT" --pixel $((x + $1)) $((y + $2))
}
teal() { [ "$(main_pixel 5 5)" = "$TEAL" ]; }
