#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# Started with a C or POSIX locale, or none at all, the program prints
# nothing (no locale warning from Qt) and looks and answers as under C.UTF-8.
#   e2e_locale.sh DURAVARI XSHOT
set -euo pipefail
duravari=$1
XSHOT=$2
. "$(dirname "$0")/lib.sh"

start_xvfb
# The window above the clock panel, whose text changes every second.
shot() { # file
    local w x y
    IFS='x+' read -r w _ x y <<<"$(client_geometry "$wid")"
    "$XSHOT" "$1" "$x" "$y" "$w" 250
}
run_in() { # what, environment...
    local what=$1
    shift
    start_program env -u LC_ALL -u LC_CTYPE -u LANG -u LANGUAGE "$@" "$duravari"
    shot "$work/$what.png"
    xdotool key Return
    notice=$(window_named 'You forgot something') || fail "$what: no missing-input notice"
    xdotool windowfocus --sync "$notice" key Return
    closed 'You forgot something'
    close_program
    [ ! -s "$work/app.log" ] || fail "$what: the program wrote: $(cat "$work/app.log")"
    if [ "$what" != reference ]; then
        cmp -s "$work/reference.png" "$work/$what.png" || fail "$what: looks otherwise than C.UTF-8"
    fi
    echo "ok: $what"
}

run_in reference LANG=C.UTF-8
run_in "no locale variable"
run_in "LANG=C" LANG=C
run_in "LANG=POSIX" LANG=POSIX
run_in "LC_ALL=C over LANG=C.UTF-8" LANG=C.UTF-8 LC_ALL=C
run_in "LC_CTYPE=POSIX" LC_CTYPE=POSIX
echo "PASS: no locale warning with C, POSIX or no locale; the window as under C.UTF-8"
