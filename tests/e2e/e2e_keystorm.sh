#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# Keys typed faster than windows open, under a real window manager: at most
# one of the program's windows over the main one, keys typed while a window
# is open never reach the main window, and a notice that a storm of Enters
# leaves open still closes with Enter.
#   e2e_keystorm.sh DURAVARI WM DELAY_MS      (WM: openbox or xfwm4)
set -euo pipefail
duravari=$1
wm=$2
delay=$3
. "$(dirname "$0")/lib.sh"

start_xvfb
start_wm "$wm"

# Titles of the program's windows shown over the main one, one a line.
over_main() {
    local w
    for w in $(xdotool search --onlyvisible --class '^Duravari$' 2>/dev/null); do
        [ "$w" = "$wid" ] || xdotool getwindowname "$w"
    done
}

# Whether two or more windows are over the main one; sets $shown and $n.
several_over_main() {
    shown=$(over_main)
    n=$(printf '%s' "$shown" | grep -c . || true)
    [ "$n" -gt 1 ]
}
# No program window left, not even one going away: a search that meets a
# dying window fails.
none_left() { [ -z "$(xdotool search --class '^Duravari$' 2>/dev/null)" ]; }

# Sends the keys, watches for a second, and checks what is over the main
# window: never two, and only a window in the allowed list (| separated).
check_keys() {
    local allowed=$1 shown n
    shift
    start_program "$duravari"
    xdotool key --delay "$delay" "$@"
    ! wait_until -q 1 several_over_main \
        || fail "$*: $n windows over the main one: $(tr '\n' ' ' <<<"$shown")"
    case "|$allowed|" in
    *"|$shown|"*) ;;
    *) fail "$*: shows '$shown', expected one of '$allowed'" ;;
    esac
    grep -q 'Recursive call' "$work/app.log" && fail "$*: recursive modal showing"
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=
    wait_until -q 5 none_left || true
    echo "ok: $* -> ${shown:-nothing}"
}

# The second key either reaches the first window or nothing.
check_keys "|What do I do?" alt+h Return
check_keys "Confirm|Information" alt+c Return
check_keys "What do I do?" alt+h alt+c
check_keys "Confirm" alt+c alt+h
check_keys "What do I do?" alt+h Escape

# Six Enters 1 ms apart with nothing selected, several times over: a notice
# left open still has its OK button focused, so Enter closes it.
start_program "$duravari"
for round in $(seq 8); do
    xdotool windowfocus --sync "$wid"
    xdotool key --delay 1 Return Return Return Return Return Return
    sleep 0.5
    n=$(over_main | grep -c . || true)
    [ "$n" -le 1 ] || fail "storm $round: $n windows over the main one"
    notice=$(xdotool search --onlyvisible --name '^You forgot something$' | head -n1 || true)
    [ -z "$notice" ] && continue
    xdotool windowfocus --sync "$notice" key Return
    closed "You forgot something" # else Enter no longer closes it
done
grep -q 'Recursive call' "$work/app.log" && fail "storm: recursive modal showing"
close_program
echo "PASS: key sequences at ${delay} ms and Enter storms under $wm"
