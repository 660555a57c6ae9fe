#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# The session manager's end does not end the program: connected to a session
# manager of the test's own, it saves itself when asked; the manager killed,
# or gone while the program answers a request to save itself, it keeps
# running without session management and still answers a query.
#   e2e_sessionmanager.sh killed|saving DURAVARI XSMP_MANAGER XSHOT
set -euo pipefail
mode=$1
duravari=$2
manager=$3
XSHOT=$4
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/answer.sh"

start_xvfb
# No ICE authority of the user's: the manager takes any local client.
export ICEAUTHORITY="$work/iceauthority"
"$manager" >"$work/manager.out" 2>"$work/manager.err" &
manager_pid=$!
helpers="$helpers $manager_pid"
wait_until -q 5 test -s "$work/manager.out" || true
SESSION_MANAGER=$(head -n1 "$work/manager.out")
[ -n "$SESSION_MANAGER" ] || fail "the session manager did not start: $(cat "$work/manager.err")"
export SESSION_MANAGER

# SIGPIPE as a desktop session leaves it, whatever the test's caller did.
start_program env --default-signal=PIPE "$duravari"
wait_until 5 grep -q '^registered$' "$work/manager.out" \
    || fail "the program did not register with the session manager"

if [ "$mode" = killed ]; then
    # Session management works while the manager is there: asked to save
    # itself, the program tells its restart command and says it is done.
    kill -USR1 "$manager_pid"
    wait_until -q 5 grep -q '^save-yourself-done' "$work/manager.out" || true
    grep -qx 'save-yourself-done' "$work/manager.out" || fail "no save-yourself-done: $(cat "$work/manager.out")"
    grep -qx 'property RestartCommand' "$work/manager.out" || fail "no restart command: $(cat "$work/manager.out")"
    kill -9 "$manager_pid"
else
    # Asked to save itself by a manager that takes no answer: they go to a
    # closed socket (SIGPIPE, unless ignored). Then the manager goes.
    kill -USR2 "$manager_pid"
    sleep 1
    kill -9 "$manager_pid"
fi
{ wait "$manager_pid"; } 2>/dev/null || true
sleep 1
if ended "$app"; then
    code=0
    wait "$app" || code=$?
    app=
    fail "the program ended with its session manager (exit status $code)"
fi
# Going on without it costs nothing: no loop over the dead connection.
ticks=$(awk '{ print $14 + $15 }' "/proc/$app/stat")
sleep 2
ticks=$(($(awk '{ print $14 + $15 }' "/proc/$app/stat") - ticks))
[ "$ticks" -lt 50 ] || fail "the program spent $ticks ticks of processor time in 2 s without its session manager"

# A query by keyboard: February, the 29th, 2000; the window turns teal.
answers_query "$wid" || fail "no answer after the session manager went"
[ ! -s "$work/app.log" ] || fail "the program printed: $(cat "$work/app.log")"

close_program
echo "PASS: the session manager killed, the program went on, answered and closed with exit code 0"
