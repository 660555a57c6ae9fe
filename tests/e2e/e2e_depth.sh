#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# Displays of other colour depths. At 8 bits, whose visuals Qt cannot paint,
# the program says so in one line and ends with exit code 1 before any
# window appears; at 15 and 16 bits it runs as at 24, without a warning.
#   e2e_depth.sh DURAVARI
set -euo pipefail
duravari=$1
here=$(dirname "$0")
. "$here/lib.sh"

# At 8 bits: a server of its own for each depth, one after the other.
XVFB_SCREEN=1024x768x8 start_xvfb
code=0
timeout 20 "$duravari" >"$work/app.log" 2>&1 || code=$?
[ "$code" = 1 ] || fail "8 bits: exit code $code, not 1"
lines=$(wc -l <"$work/app.log")
[ "$lines" = 1 ] || fail "8 bits: $lines lines on stderr, not one"
grep -q '^duravari: .*\b8 bits\b' "$work/app.log" || fail "8 bits: the line does not name the depth"
echo "8 bits: $(cat "$work/app.log")"
stop "$xvfb" || true
xvfb=
rm -rf "${work:?}/home" "$work/run" "$work/config" "$work/cache"

for depth in 15 16; do
    XVFB_SCREEN=1024x768x$depth start_xvfb
    start_program "$duravari"
    close_program
    [ ! -s "$work/app.log" ] || fail "$depth bits: the program printed: $(cat "$work/app.log")"
    echo "$depth bits: ran and closed without a word"
    stop "$xvfb" || true
    xvfb=
    rm -rf "${work:?}/home" "$work/run" "$work/config" "$work/cache"
done
echo "PASS: 8 bits refused in one line, 15 and 16 bits run"
