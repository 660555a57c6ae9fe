#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# The real program on Qt's Wayland platform under weston, headless, which
# draws no frames: the main window keeps its size below a title bar of the
# program's own, and that bar offers closing alone (no buttons to minimise
# or maximise, which the frame Qt draws there would show); with Qt's frames
# turned off by the user, no bar at all. Read from weston's scene graph and
# a screenshot.
#   e2e_weston.sh auto|wayland|nodecorations DURAVARI BARMARKS
# auto: no DISPLAY and no QT_QPA_PLATFORM, where the program finds the
# Wayland display itself; wayland: QT_QPA_PLATFORM=wayland beside an X
# display; nodecorations: that and QT_WAYLAND_DISABLE_WINDOWDECORATION=1.
set -euo pipefail
mode=$1
duravari=$2
barmarks=$3
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/wayland.sh"
for tool in weston weston-debug weston-screenshooter; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

export XDG_RUNTIME_DIR="$work/run" LC_ALL=C.UTF-8 NO_AT_BRIDGE=1
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=wayland-duravari
start_weston "$socket" readable
export WAYLAND_DISPLAY=$socket

unset DISPLAY QT_QPA_PLATFORM QT_WAYLAND_DISABLE_WINDOWDECORATION
case $mode in
auto) ;;
wayland) export QT_QPA_PLATFORM=wayland DISPLAY=:98 ;; # a display never reached
nodecorations) export QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1 ;;
*) fail "no such mode: $mode" ;;
esac
"$duravari" >"$work/app.log" 2>&1 &
app=$!

# Whether weston shows the main window, or the program has ended; sets
# $surface to where it is on the screen, "X0 Y0 X1 Y1" (X1 and Y1 past it).
title=$MAIN_TITLE
shows_main() {
    surface=$(weston-debug scene-graph 2>/dev/null |
        awk -v t="top-level window '$title'" 'index($0, t) { found = 1; next }
            found && /position:/ { gsub(/[(),>-]/, " "); print $2, $3, $4, $5; exit }')
    [ -n "$surface" ] || ended "$app"
}
surface=
wait_until 10 shows_main || fail "weston never showed '$title'"
[ -n "$surface" ] || fail "the program ended"
read -r x0 y0 x1 y1 <<<"$surface"
w=$((x1 - x0)) h=$((y1 - y0))
echo "'$title': ${w}x$h at ($x0, $y0)"
IFS=x read -r main_w main_h <<<"$MAIN_SIZE"
[ "$w" = "$main_w" ] || fail "the main window is $w wide, not $main_w (a frame around it?)"
bar=$((h - main_h))
if [ "$mode" = nodecorations ]; then
    [ "$bar" = 0 ] \
        || fail "the main window is $h high, not $main_h: a title bar where none is wanted"
    echo "ok: no title bar where the user has turned them off"
    exit 0
fi
if [ "$bar" -lt 16 ] || [ "$bar" -gt 48 ]; then
    fail "the main window is $h high: no title bar of 16 to 48 above $main_h"
fi

# What is drawn on the bar, within its edges: runs of columns closer than 8
# pixels make one mark. The title is centred; right of the middle only the
# close button may start.
sleep 0.5 # drawn once more, the clock's second
(cd "$work" && weston-screenshooter >/dev/null 2>&1) || fail "no screenshot from weston"
shot=$(find "$work" -maxdepth 1 -name '*.png' | head -n1)
[ -n "$shot" ] || fail "weston-screenshooter wrote no picture"
marks=$("$barmarks" "$shot" $((x0 + 3)) $((y0 + 3)) $((w - 6)) $((bar - 6)) |
    awk 'NR > 1 && $1 - last >= 8 { print first, last; first = $1 } NR == 1 { first = $1 }
         { last = $2 } END { if (NR) print first, last }')
echo "marks on the bar: $(tr '\n' ' ' <<<"$marks")"
middle=$((x0 + w / 2))
right=$(awk -v m="$middle" '$1 > m' <<<"$marks" | wc -l)
[ "$right" = 1 ] || fail "$right marks right of the title, not the close button alone: $marks"
read -r first last <<<"$(tail -n1 <<<"$marks")"
[ "$last" -ge $((x1 - 3 - bar)) ] || fail "the last mark ($first-$last) is not at the bar's right end"
[ $((last - first)) -lt "$bar" ] || fail "the last mark ($first-$last) is wider than a button"
awk -v m="$middle" '$1 <= m && $2 >= m' <<<"$marks" | grep . >/dev/null || fail "no title in the middle"
running "$app" || fail "the program ended"
echo "ok: a title bar of ${bar} px, with the title and the close button alone"
