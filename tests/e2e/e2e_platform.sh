#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# Which platform the program starts on, decided before Qt starts: Wayland
# where there is no X display, or where the user asks for it; X11, with one
# line saying so, where the Wayland display asked for is not there; X11 and
# not a word where there is an X display and nothing is asked. Under weston's
# headless backend and Xvfb.
#   e2e_platform.sh DURAVARI
set -euo pipefail
duravari=$1
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/wayland.sh"

start_xvfb
x_display=$DISPLAY
socket=wayland-duravari
start_weston "$socket"
on_wayland="duravari: running on Wayland, where the compositor places the windows"
no_wayland="cannot connect to the Wayland display \"wayland-0\" (No such file or directory)"

# Starts the program with these settings and checks, after 3 s, that it
# still runs on the platform named (its plug-in loaded) and has written
# exactly this line. QT_QPA_PLATFORM and the displays come from ENV alone.
expect_running() { # WHAT PLATFORM(wayland|xcb) LINE ENV...
    local what=$1 platform=$2 line=$3 code=0
    shift 3
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$duravari" >"$work/app.log" 2>&1 &
    app=$!
    sleep 3
    running "$app" || { wait "$app" || code=$?; app=; fail "$what: ended with exit code $code"; }
    grep -q "/libq${platform}[-.]" "/proc/$app/maps" || fail "$what: not on Qt's $platform platform"
    [ "$(cat "$work/app.log")" = "$line" ] || fail "$what: stderr is not the one line: $line"
    if [ "$platform" = xcb ]; then
        visible_window "^Ruvovaze's Duravari\$" 10 >/dev/null || fail "$what: no main window on X"
    fi
    stop "$app" || true
    app=
    echo "ok: $what${line:+: $line}"
}

expect_running "no DISPLAY, a WAYLAND_DISPLAY" wayland \
    "duravari: no X display (DISPLAY is not set): ${on_wayland#duravari: }" \
    WAYLAND_DISPLAY="$socket"
expect_running "QT_QPA_PLATFORM=wayland beside an X display" wayland "" \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" DISPLAY="$x_display"
expect_running "QT_QPA_PLATFORM=wayland;xcb beside an X display" wayland "" \
    "QT_QPA_PLATFORM=wayland;xcb" WAYLAND_DISPLAY="$socket" DISPLAY="$x_display"
expect_running "QT_QPA_PLATFORM=wayland, no Wayland display, an X display" xcb \
    "duravari: $no_wayland: running on the X display \"$x_display\" instead" \
    QT_QPA_PLATFORM=wayland DISPLAY="$x_display"
expect_running "QT_QPA_PLATFORM=wayland;xcb, no Wayland display, an X display" xcb \
    "duravari: $no_wayland: running on the X display \"$x_display\" instead" \
    "QT_QPA_PLATFORM=wayland;xcb" DISPLAY="$x_display"
expect_running "nothing asked, both displays" xcb "" \
    WAYLAND_DISPLAY="$socket" DISPLAY="$x_display"
echo "PASS: Wayland where asked for or alone, X11 where Wayland is not there, each said in one line where the program chose"
