#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# Start-up with its helper threads racing the main thread: the program
# started many times on CPUs kept busy, on a session bus that answers, one
# that never does, none at all, and with no display; every start ends as the
# first of its kind did (the same windows, the same lines on stderr) and none
# crashes. Then, where valgrind is there and the build is not sanitized, one
# start under helgrind: no race or lock error in the start-up's own code.
#   e2e_startstress.sh DURAVARI [STARTS]
set -euo pipefail
duravari=$1
starts=${2:-40}
here=$(dirname "$0")
. "$here/lib.sh"

start_xvfb
start_session_bus
answering=$DBUS_SESSION_BUS_ADDRESS
unset AT_SPI_BUS_ADDRESS
export NO_AT_BRIDGE=1

silent_bus "$work/silent"

# Two of the CPUs this may use, each with two busy loops: the program's
# threads then wait for each other's time slices, in every order.
cpus=$(/usr/bin/python3 -c 'import os; print(",".join(map(str, sorted(os.sched_getaffinity(0))[:2])))')
for _ in 1 2 3 4; do
    taskset -c "$cpus" sh -c 'while :; do :; done' &
    helpers="$helpers $!"
done

# The program's windows on the display, by name, one a line.
windows() {
    local id
    for id in $(xdotool search --class '^Duravari$' 2>/dev/null); do
        xdotool getwindowname "$id" 2>/dev/null || true
    done | sort
}

# One start of KIND; sets $seen to what it ended with.
start_once() { # KIND
    local code=0
    case $1 in
    nodisplay)
        env -u DISPLAY DBUS_SESSION_BUS_ADDRESS="$answering" timeout 20 \
            taskset -c "$cpus" "$duravari" >"$work/app.log" 2>&1 || code=$?
        seen="exit code $code; $(cat "$work/app.log")"
        return
        ;;
    answering) start_program env DBUS_SESSION_BUS_ADDRESS="$answering" taskset -c "$cpus" "$duravari" ;;
    silent) start_program env DBUS_SESSION_BUS_ADDRESS="unix:path=$work/silent" \
        taskset -c "$cpus" "$duravari" ;;
    nobus) start_program env -u DBUS_SESSION_BUS_ADDRESS taskset -c "$cpus" "$duravari" ;;
    esac
    seen="windows: $(windows | tr '\n' '|')"
    kill "$app"
    wait "$app" || code=$?
    app=
    # Ended by the signal (128 + 15), not by a crash of its own.
    [ "$code" = 143 ] || fail "$1: exit code $code after SIGTERM"
    seen="$seen; stderr: $(cat "$work/app.log")"
}

declare -A first
for i in $(seq "$starts"); do
    kinds=(answering silent nobus nodisplay)
    kind=${kinds[$((i % 4))]}
    start_once "$kind"
    if [ -z "${first[$kind]:-}" ]; then
        first[$kind]=$seen
        echo "$kind: $seen"
    elif [ "$seen" != "${first[$kind]}" ]; then
        fail "start $i ($kind) ended otherwise than the first: '$seen', not '${first[$kind]}'"
    fi
done
[ "${first[nodisplay]}" != "${first[nodisplay]#exit code 1; duravari: }" ] \
    || fail "no display: ${first[nodisplay]}"
echo "ok: $starts starts under load, each as the first of its kind"

if ! command -v valgrind >/dev/null; then
    echo "skipped: helgrind (no valgrind)"
elif ldd "$duravari" | grep libasan >/dev/null; then
    echo "skipped: helgrind (a build with AddressSanitizer)"
else
    # One start under helgrind with the environment ENV... (env's words);
    # the default suppressions hide the C library's races, the environment's
    # among them.
    helgrind_start() { # WHAT ENV...
        local what=$1 found
        shift
        start_program env "$@" valgrind --tool=helgrind --default-suppressions=no \
            --log-file="$work/helgrind.log" "$duravari"
        stop "$app" || true
        app=
        grep -q "ERROR SUMMARY" "$work/helgrind.log" || fail "helgrind wrote no summary"
        # Qt's own locks are futexes helgrind cannot see, and the C library's
        # threads and loader have their own: what counts is a race in the
        # start-up's own code, or on the environment with one of its helper
        # threads (Qt's own threads race with Qt's own unsetenv, in any Qt
        # program), and a misused lock or condition there.
        found=$(/usr/bin/python3 - "$work/helgrind.log" <<'PY'
import re, sys
log = open(sys.argv[1]).read()
env = re.compile(r"\b(getenv|secure_getenv|setenv|unsetenv|putenv|clearenv|__add_to_environ)\b")
own = re.compile(r"\((main|launcher|helperthread|preload|sessionbus|displayprobe)\.cpp:\d+\)")
mine = re.compile(r"HelperThread|preload::|sessionbus::|display::Probe|BusCheck|LoadPlugin")
helpers = set()
for block in re.split(r"^==\d+== -{20,}$|^==\d+== $", log, flags=re.M):
    made = re.search(r"Thread #(\d+) was created", block)
    if made and "HelperThread" in block:
        helpers.add(made.group(1))
for block in re.split(r"^==\d+== -{20,}$", log, flags=re.M):
    tops = re.findall(r"^==\d+== {4}at 0x\w+: (.*)$", block, flags=re.M)
    threads = set(re.findall(r"by thread #(\d+)", block))
    race = "Possible data race" in block and (
        any(own.search(t) for t in tops)
        or (any(env.search(t) for t in tops) and threads & helpers))
    misuse = re.search(r"dubious|lock order|unlocked|not locked", block) and mine.search(block)
    if race or misuse:
        print(block.strip())
PY
)
        [ -z "$found" ] || { printf '%s\n' "$found" >&2; fail "helgrind, $what: the start-up's own code"; }
        echo "ok: helgrind, $what: nothing in the start-up's own code ($(grep -c \
            'Possible data race' "$work/helgrind.log") reports inside Qt)"
    }
    # No bus at all: the start then adds a variable to the environment, which
    # moves the environment's table, the way a thread reading it can crash.
    helgrind_start "no bus" -u DBUS_SESSION_BUS_ADDRESS
    # Started by a desktop's launcher with startup notification, on a bus
    # that answers: Qt takes the token out of the environment while the
    # application is made.
    helgrind_start "a startup notification" DESKTOP_STARTUP_ID=duravari-stress_TIME0
fi
echo "PASS: start-up under load, helpers racing"
