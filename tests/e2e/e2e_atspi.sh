#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# The program's accessibility tree over the real AT-SPI bus: a D-Bus session
# and an accessibility bus of the run's own, the program under Xvfb; its
# controls are found by name and role, each where the tests' table has it,
# and a query asked through them is read and announced.
#   e2e_atspi.sh DURAVARI
set -euo pipefail
duravari=$1
here=$(dirname "$0")
. "$here/lib.sh"

start_xvfb
start_session_bus
start_accessibility_bus

start_program "$duravari"
/usr/bin/python3 "$here/atspi_probe.py" tree || fail "accessibility probe"

# The table the tests without AT-SPI click by is the window's own.
IFS='x+' read -r _ _ client_x client_y <<<"$(client_geometry "$wid")"
asked=() checked=0
for row in "${CONTROLS[@]}"; do
    IFS='|' read -r name role _ <<<"$row"
    asked+=("$role" "$name")
done
boxes=$(/usr/bin/python3 "$here/atspi_probe.py" boxes "${asked[@]}") || fail "accessibility probe"
while IFS='|' read -r name _ want && read -r x y w h <&3; do
    got="$((x - client_x)) $((y - client_y)) $w $h"
    [ "$got" = "$want" ] || fail "'$name' is at $got in the window, the table says $want"
    checked=$((checked + 1))
done < <(printf '%s\n' "${CONTROLS[@]}") 3<<<"$boxes"
[ "$checked" = "${#CONTROLS[@]}" ] \
    || fail "AT-SPI told $checked places for ${#CONTROLS[@]} controls"
echo "ok: $checked controls where the table has them"

/usr/bin/python3 "$here/atspi_probe.py" listen "$work/listening" &
listener=$!
helpers="$helpers $listener"
listening() { [ -e "$work/listening" ] || ended "$listener"; }
wait_until 20 listening || fail "the probe does not listen"
query 2 29 2000
wait "$listener" || fail "accessibility probe"
close_program
echo "PASS: controls found by name, where the table has them; the verdict read and announced"
