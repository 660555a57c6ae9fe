#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# Keyboard layouts without Latin letters: with only a Russian layout, Alt and
# the keys where a US keyboard has H and C still open the how-to window and
# ask before closing; so they do with Russian and US, through Qt itself.
#   e2e_layout.sh DURAVARI
set -euo pipefail
duravari=$1
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/wm.sh"

start_xvfb
start_wm openbox

opens() { # KEYS TITLE LAYOUT: the keys open the window with that title, closed again
    local id
    xdotool windowfocus --sync "$wid" key "$1"
    id=$(window_named "$2") || fail "$3: $1 opened no '$2'"
    xdotool windowfocus --sync "$id" key "${4:-Return}"
    closed "$2"
    echo "$3: $1 opened '$2'"
}

for layout in ru ru,us; do
    setxkbmap "$layout"
    start_program "$duravari"
    # Cyrillic er and es lie on the keys of H and C.
    opens alt+Cyrillic_er "What do I do?" "$layout"
    opens alt+Cyrillic_es Confirm "$layout" Escape
    close_program
done
echo "PASS: Alt and the keys of H and C answer without a Latin layout"
