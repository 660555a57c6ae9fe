#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# Qt's options, which the program lets through to its window, in a real X
# server: every one of them is an option Qt takes, and they reach the window.
#   e2e_cli_window.sh DURAVARI QTARGS
set -euo pipefail
duravari=$1
qtargs=$2
. "$(dirname "$0")/lib.sh"

start_xvfb
# A value Qt accepts for each option that takes one.
value_for() {
    case $1 in
    platform) echo xcb ;;
    display) echo "$DISPLAY" ;;
    style) echo Fusion ;;
    stylesheet) echo /dev/null ;;
    qwindowgeometry | geometry) echo 100x100+0+0 ;;
    platformpluginpath) echo "$work" ;;
    visual) echo 0x21 ;;
    *) echo probe ;;
    esac
}
# What the program passes over must be what QApplication takes away from its
# arguments, with one dash or two; otherwise it would be neither Qt's nor
# refused.
"$qtargs" --list >"$work/list"
[ -s "$work/list" ] || fail "no Qt options listed"
checked=0
while read -r kind name; do
    value=$(value_for "$name")
    for dash in - --; do
        case $kind in
        value) args=("$dash$name" "$value") ;;
        attached) args=("$dash$name=$value") ;;
        flag) args=("$dash$name") ;;
        *) fail "unknown kind $kind" ;;
        esac
        left=$(timeout 20 "$qtargs" "${args[@]}" last 2>"$work/qt.err") \
            || fail "Qt did not start with ${args[*]}: $(cat "$work/qt.err")"
        [ "$left" = last ] || fail "Qt leaves '$left' of ${args[*]}, which the program lets through"
        checked=$((checked + 1))
    done
done <"$work/list"
echo "ok: Qt takes each of the $checked option forms the program lets through"

# With a display at hand, the program's own options still answer in the
# terminal and open no window.
code=0
out=$(timeout 20 "$duravari" --query 2 29 2000 2>&1) || code=$?
{ [ "$code" = 0 ] && [ "$out" = "Was/is/will be a Tuesday." ]; } || fail "--query: $code, $out"
code=0
out=$(timeout 20 "$duravari" --bogus 2>&1) || code=$?
{ [ "$code" = 2 ] && [ "$out" = "duravari: unknown option '--bogus'; see 'duravari --help'" ]; } \
    || fail "--bogus: $code, $out"
echo "ok: the program's options answer in the terminal beside a display"

# Qt's options reach the window: the display comes from -display alone, and
# -name gives the first part of WM_CLASS.
start_program env -u DISPLAY "$duravari" -display "$DISPLAY" -name duravari-probe -style Fusion \
    --stylesheet=/dev/null
seen=$(xprop -id "$wid" WM_CLASS)
[ "$seen" = 'WM_CLASS(STRING) = "duravari-probe", "Duravari"' ] || fail "WM_CLASS is $seen"
close_program
echo "PASS: Qt's options reach the window"
