#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# Where no thread can start (a session's limit on tasks or address space),
# Qt would wait for ever on the threads it starts itself; the program says
# so in one line of its own and ends with exit code 1 within seconds.
#   e2e_threads.sh DURAVARI XSHOT
set -euo pipefail
duravari=$1
XSHOT=${2:-}
here=$(dirname "$0")
. "$here/lib.sh"

start_xvfb
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
expected="duravari: cannot start a thread (Resource temporarily unavailable): the session's limit on processes or memory is reached"

failed=0
expect_line() { # WHAT COMMAND...
    local what=$1 code=0 start took
    shift
    start=$(date +%s%3N)
    timeout 10 "$@" >"$work/out" 2>"$work/err" || code=$?
    took=$(($(date +%s%3N) - start))
    if [ "$code" != 1 ] || [ "$(cat "$work/err")" != "$expected" ] || [ -s "$work/out" ] \
        || [ "$took" -gt 5000 ]; then
        echo "FAIL: $what: exit code $code (124: still running after 10 s) after $took ms, stderr:" >&2
        sed 's/^/    /' "$work/err" >&2
        failed=1
    else
        echo "ok: $what: exit code 1 after $took ms, one line"
    fi
}

# Every thread's stack (the soft stack limit, as glibc reserves it) larger
# than the whole address space: no thread at all, whoever runs the test.
# (AddressSanitizer's shadow memory alone is larger than any such limit.)
limited_memory=yes
if ldd "$duravari" | grep libasan >/dev/null; then
    limited_memory=
    echo "skipped: the limit on address space (a build with AddressSanitizer)"
fi
[ -z "$limited_memory" ] \
    || expect_line "address space" prlimit --as=$((1024 << 20)) --stack=$((2048 << 20)) -- "$duravari"

# A limit on tasks binds only users without the right to exceed it: as
# root, run as a user id that has no process. One task is the program
# alone, before Qt's X event reader; two leave none for Qt's D-Bus
# connection, started with the first label's text. How many it needs in all
# depends on Qt's version (three for 6.4, more for 6.11): 64 are plenty.
if [ "$(id -u)" = 0 ]; then
    uid=61000
    while pgrep -u "$uid" >/dev/null; do uid=$((uid + 1)); done
    # A copy the user can reach, and folders of its own.
    chmod 711 "$work"
    shared=$work/shared
    mkdir -m 755 "$shared"
    # The program is the executable and its window library beside it.
    cp "$duravari" "$(dirname "$duravari")/duravari-window.so" "$shared/"
    mkdir -m 700 "$shared/home" "$shared/run"
    chown "$uid:$uid" "$shared/home" "$shared/run"
    as_user() { # TASKS: sets $command
        command=(setpriv --reuid="$uid" --regid="$uid" --clear-groups prlimit --nproc="$1" --
            env HOME="$shared/home" XDG_RUNTIME_DIR="$shared/run" "$shared/duravari")
    }
    for tasks in 1 2; do
        as_user "$tasks"
        expect_line "at most $tasks tasks" "${command[@]}"
    done
    as_user 64
    start_program "${command[@]}"
    echo "ok: with 64 tasks it runs"
    stop "$app" || true
    app=
else
    echo "skipped: the limit on tasks (only as root can the test run as a user of its own)"
fi

# With room for its threads it runs: the window appears.
if [ -n "$limited_memory" ]; then
    start_program prlimit --as=$((1024 << 20)) -- "$duravari"
    echo "ok: within 1 GiB of address space it runs"
fi
[ "$failed" = 0 ] && echo "PASS: no thread, one line and exit code 1"
exit "$failed"
