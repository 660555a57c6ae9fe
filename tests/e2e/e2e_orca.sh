#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# What a screen reader user hears: the desktop's own screen reader, Orca,
# headless under Xvfb, with its own preferences, speaking through
# speech-dispatcher and espeak-ng into ALSA's null device, turned on as a
# desktop turns it on. What it said is read from its debug log.
#   e2e_orca.sh DURAVARI
set -euo pipefail
duravari=$1
here=$(dirname "$0")
. "$here/lib.sh"

for tool in orca speech-dispatcher /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null \
        || fail "$tool is not installed (packages orca, speech-dispatcher, espeak-ng, at-spi2-core)"
done
version=$("$duravari" --version) || fail "no version from $duravari --version"
version=${version##* }

start_xvfb
start_session_bus
export GSETTINGS_BACKEND=memory # Orca's settings stay the run's own
start_accessibility_bus
# What a desktop does when the user turns the screen reader on, beyond
# IsEnabled (the bus of Debian 14 has IsEnabled alone).
status() { # METHOD PROPERTY [VALUE]
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        "org.freedesktop.DBus.Properties.$1" string:org.a11y.Status "string:$2" ${3:+"$3"}
}
if status Get ScreenReaderEnabled >/dev/null 2>&1; then
    status Set ScreenReaderEnabled variant:boolean:true >/dev/null \
        || fail "could not set org.a11y.Status ScreenReaderEnabled"
fi

# Speech: a server of the run's own on a socket of its own, never one
# spawned behind the test's back that would outlive it.
speechd=$work/speechd
mkdir -p "$speechd" "$work/orca"
cat >"$speechd/speechd.conf" <<EOF
AudioOutputMethod "alsa"
AudioALSADevice "null"
DisableAutoSpawn
AddModule "espeak-ng" "sd_espeak-ng" "/etc/speech-dispatcher/modules/espeak-ng.conf"
DefaultModule espeak-ng
EOF
export SPEECHD_ADDRESS="unix_socket:$speechd/speechd.sock"
speech-dispatcher -s -t 0 -C "$speechd" -S "$speechd/speechd.sock" -L "$speechd" -l 4 \
    -P "$speechd/pid" >"$work/speechd.out" 2>&1 &
helpers="$helpers $!"
wait_until -q 10 test -S "$speechd/speechd.sock" \
    || fail "speech-dispatcher did not start: $(cat "$work/speechd.out" "$speechd"/*.log 2>/dev/null)"

log=$work/orca.debug
# Orca will not start beside another of the same user anywhere on the
# machine (pgrep -u UID -x orca: other chroots' too), so this waits for the
# others to end, and starts again where another test's Orca came first.
alone() { ! pgrep -u "$(id -u)" -x orca >/dev/null; }
start_orca() {
    wait_until -q 300 alone \
        || fail "another Orca of this user has run for 300 s: this test needs the only one"
    orca -u "$work/orca" --debug-file="$log" >"$work/orca.out" 2>&1 &
    orca_pid=$!
    orca_started=$SECONDS
    helpers="$helpers $orca_pid"
}
start_orca

# What Orca said, one utterance a line (an utterance may span lines of the
# log: those that follow it without a time stamp of their own).
said() {
    [ -f "$log" ] || return 0
    awk '/^[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\.[0-9]+ - / {
             if (u != "") print u
             u = ""
             if (sub(/^.*SPEECH OUTPUT: /, "")) u = $0
             next
         }
         u != "" { u = u " " $0 }
         END { if (u != "") print u }' "$log"
}
heard=0
# From here on: what Orca says after this point is what the next step hears.
listen() { heard=$(said | wc -l); }
since() { said | tail -n +"$((heard + 1))"; }
orca_failed() {
    echo "Orca said since the step began:" >&2
    since | sed 's/^/    /' >&2
    running "$orca_pid" || sed 's/^/orca: /' "$work/orca.out" >&2
    cp "$log" /tmp/duravari-e2e-orca.debug 2>/dev/null \
        && echo "Orca's debug log saved to /tmp/duravari-e2e-orca.debug" >&2
    fail "$*"
}
times_said() { since | grep -cF -- "$1" || true; } # TEXT
# Not grep -q: its early end would fail the pipe.
says() { since | grep -E -- "$1" >/dev/null; } # REGEX
said_times() { # TEXT COUNT
    running "$orca_pid" || orca_failed "Orca ended"
    [ "$(times_said "$1")" -ge "$2" ]
}
# Waits for Orca to say TEXT (a fixed string, part of an utterance) COUNT
# times (1 if not given) since listen.
hear() { # TEXT [COUNT]
    wait_until -q 30 said_times "$1" "${2:-1}" \
        || orca_failed "Orca did not say \"$1\"${2:+ $2 times (only $(times_said "$1"))}"
}
# Orca has said nothing for a second.
quiet() {
    local before
    before=$(said | wc -l)
    sleep 1
    [ "$(said | wc -l)" = "$before" ]
}
settle() { wait_until -q 100 quiet || true; }

# Speaking, within 30 s of its start; started anew where it found another.
started_speaking() {
    if ended "$orca_pid" && grep -qs 'already running' "$work/orca.out"; then
        start_orca
        return 1
    fi
    says . && return 0
    [ $((SECONDS - orca_started)) -lt 30 ] || orca_failed "Orca did not start speaking within 30 s"
    return 1
}
listen
wait_until -q 600 started_speaking
# Speech really went out: espeak-ng's sound, through speech-dispatcher, into
# the null device.
sound_sent() { grep -qs 'Sent to audio' "$speechd"/*.log; }
wait_until -q 10 sound_sent \
    || orca_failed "no sound from espeak-ng through speech-dispatcher: $(cat "$work/speechd.out")"
settle

listen
start_program "$duravari"
hear "Ruvovaze's Duravari"
hear "Select a Month:"
settle

listen
xdotool key Tab
hear "Select a Date:"
settle
listen
xdotool key Tab
hear "Enter a Year between 1901 and 2099:"
settle

# 29 February 2000, by keys; Return twice: the same answer, heard twice.
# Keys wait for the reader's answer: a few, not faster than it speaks.
xdotool key --delay 300 shift+Tab shift+Tab Home Down Tab End Up Up Tab
xdotool type --delay 300 2000
settle
verdict="Was/is/will be a Tuesday."
listen
xdotool key Return
hear "$verdict"
settle
xdotool key Return
hear "$verdict" 2
settle
n=$(times_said "$verdict")
[ "$n" = 2 ] || orca_failed "the verdict said $n times for two queries"

# Idle, the clock ticking: nothing said.
listen
sleep 3
says . && orca_failed "Orca spoke while the program was idle"

# The status bar command (Orca+KP_Enter twice) reads the clock. Where the
# keys do not come through (Orca 51 under Xvfb takes Insert for no
# modifier), the same command through Orca's own D-Bus service (Orca 49 on),
# else flat review, a line at a time (KP_8, then KP_9: KP_Up, KP_Page_Up
# with Num Lock off), reaches it.
time_re='[0-9]{1,2}:[0-9]{2}:[0-9]{2}'
listen
xdotool keydown Insert sleep 0.3 key --delay 150 KP_Enter KP_Enter sleep 0.2 keyup Insert
wait_until -q 5 says "$time_re|Status bar not found" || true
says 'Status bar not found' && orca_failed "Orca found no status bar"
clock_by="its status bar command"
orca_service=org.gnome.Orca1.Service
where_am_i=/org/gnome/Orca1/Service/WhereAmIPresenter
if ! says "$time_re" && dbus-send --session --print-reply --dest="$orca_service" "$where_am_i" \
    org.freedesktop.DBus.Introspectable.Introspect 2>/dev/null | grep '"PresentStatusBar"' >/dev/null; then
    clock_by="its status bar command, through its D-Bus service"
    settle
    listen
    dbus-send --session --print-reply --dest="$orca_service" "$where_am_i" \
        org.gnome.Orca1.WhereAmIPresenter.PresentStatusBar boolean:true >/dev/null \
        || orca_failed "Orca's D-Bus service did not take its status bar command"
    wait_until -q 5 says "$time_re|Status bar not found" || true
    says 'Status bar not found' && orca_failed "Orca found no status bar"
fi
if ! says "$time_re"; then
    clock_by="flat review"
    settle
    listen
    for key in KP_Up KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up; do
        xdotool key "$key"
        settle
        says "$time_re" && break
    done
    says "$time_re" || orca_failed "neither the status bar command nor flat review read the clock"
fi
settle

# About: every text, the version among them, when it opens.
listen
xdotool key --delay 100 Tab Tab Return
about=$(window_named "About Duravari") || fail "no About box"
hear "About Duravari"
hear "Duravari"
hear "Version $version"
hear "Free software for any use. No warranty."
settle
listen
xdotool windowfocus --sync "$about" key Return
closed "About Duravari"
# Back in the main window as the reader knows it (Orca 48 takes a while to
# follow by itself, and a box opened meanwhile goes unsaid).
xdotool windowfocus --sync "$wid" key Tab
hear "Help"
settle

# How-to: its text heard when it opens, the memo's made only then.
listen
xdotool windowfocus --sync "$wid" key Return
whatdo=$(window_named "What do I do?") || fail "no how-to window"
hear "What do I do?"
hear "To find the day of the week for either a past or future date:"
settle
# The memo itself, focused, reads from its first line, a line at a time.
listen
xdotool windowfocus --sync "$whatdo" key Tab
hear "To find the day of the week for either a past or future date:"
settle
listen
xdotool windowfocus --sync "$whatdo" key --delay 300 Down Down
hear '1) Select a month in the "Month" list box by highlighting'
settle
listen
xdotool windowfocus --sync "$whatdo" key --delay 300 shift+Tab Return
closed "What do I do?"
xdotool windowfocus --sync "$wid"
hear "Help"
settle

# The closing boxes, each text heard before it is answered.
listen
xdotool windowfocus --sync "$wid" key Escape
confirm=$(window_named Confirm) || fail "no confirmation box"
hear 'Do you really want to close "Duravari"?'
settle
listen
xdotool windowfocus --sync "$confirm" key Return
info=$(window_named Information) || fail "no information box"
hear "So Long!"
settle
xdotool windowfocus --sync "$info" key Return
wait_until -q 5 ended "$app" || fail "program still running after the closing boxes"
code=0
wait "$app" || code=$?
app=
[ "$code" = 0 ] || fail "exit code $code"
running "$orca_pid" || orca_failed "Orca did not survive the program's end"
# Orca takes some seconds to end on SIGTERM.
kill "$orca_pid"
wait_until -q 10 ended "$orca_pid" || true
echo "PASS: Orca ($(orca --version 2>/dev/null | head -n1)) said the start, the year field's" \
    "label, the verdict twice, the clock (by $clock_by), About's texts, the how-to's text" \
    "(on opening, and line by line in its memo) and So Long!"
