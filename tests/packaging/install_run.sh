#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# Puts the program in place the way a user would, checks what landed, and
# runs its command line with no display (the version must be the package's),
# and starts the installed program under Xvfb: its WM_CLASS must be the one
# the desktop entry names.
#   install_run.sh --cmake BUILD_DIR   cmake --install into a DESTDIR; then
#                                      build/uninstall.cmake must leave nothing
#   install_run.sh --deb DEB           the package's files, unpacked
set -euo pipefail
mode=$1
from=$2
. "$(dirname "$0")/../e2e/lib.sh"

dest="$work/dest"
id=org.ruvovaze.duravari
case "$mode" in
--cmake)
    # The test's install must not take the place of the user's own record.
    for f in install_manifest.txt install_created_dirs.txt; do
        [ -f "$from/$f" ] && cp -p "$from/$f" "$work/$f.saved"
        rm -f "$from/$f"
    done
    restore() {
        local code=$?
        for f in install_manifest.txt install_created_dirs.txt; do
            rm -f "$from/$f"
            if [ -f "$work/$f.saved" ]; then cp -p "$work/$f.saved" "$from/$f"; fi
        done
        (exit "$code") # cleanup keeps the script's own status
        cleanup
    }
    trap restore EXIT
    DESTDIR="$dest" cmake --install "$from" --prefix /usr >"$work/install.log"
    man=share/man/man1/duravari.1
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$from/CMakeCache.txt")
    ;;
--deb)
    dpkg-deb -x "$from" "$dest"
    man=share/man/man1/duravari.1.gz
    version=$(dpkg-deb -f "$from" Version)
    for f in share/doc/duravari/copyright share/doc/duravari/changelog.gz; do
        [ -f "$dest/usr/$f" ] || fail "not in the package: /usr/$f"
    done
    ;;
*) fail "usage: install_run.sh --cmake BUILD_DIR | --deb DEB" ;;
esac

for f in bin/duravari share/applications/$id.desktop share/metainfo/$id.metainfo.xml $man \
    share/icons/hicolor/scalable/apps/$id.svg; do
    [ -f "$dest/usr/$f" ] || fail "not installed: /usr/$f"
done
for size in 16 22 24 32 48 64 128 256; do
    icon="$dest/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$icon" ] || fail "no ${size}px icon"
    # PNG width, big-endian, at bytes 16 to 19.
    read -r b0 b1 b2 b3 < <(od -An -tu1 -j16 -N4 "$icon")
    [ $((b0 * 16777216 + b1 * 65536 + b2 * 256 + b3)) = "$size" ] || fail "${size}px icon has the wrong width"
done
if readelf -d "$dest/usr/bin/duravari" | grep -E 'RPATH|RUNPATH' >/dev/null; then
    fail "installed binary carries an RPATH"
fi
entry="$dest/usr/share/applications/$id.desktop"
{ out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ]; } || fail "installed entry: $out"
grep -qx "Icon=$id" "$entry" || fail "entry names another icon"
wmclass=$(sed -n 's/^StartupWMClass=//p' "$entry")

# The installed program answers in the terminal, where there is no display.
cli() { # EXPECTED_CODE ARGS...: sets $out and $err
    local want=$1 code=0
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$dest/usr/bin/duravari" "$@" \
        >"$work/cli.out" 2>"$work/cli.err" || code=$?
    out=$(cat "$work/cli.out")
    err=$(cat "$work/cli.err")
    [ "$code" = "$want" ] || fail "duravari $*: exit code $code, not $want; $out $err"
}
cli 0 --version
{ [ "$out" = "duravari $version" ] && [ -z "$err" ]; } || fail "--version says '$out' '$err', not $version"
# The man page and the AppStream data name the same release.
seen=$(if [ "$mode" = --deb ]; then zcat "$dest/usr/$man"; else cat "$dest/usr/$man"; fi |
    sed -n 's/^\.TH .*"Duravari \([^"]*\)".*/\1/p')
[ "$seen" = "$version" ] || fail "the man page is of '$seen', not $version"
seen=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$dest/usr/share/metainfo/$id.metainfo.xml" |
    head -n1)
[ "$seen" = "$version" ] || fail "the newest release in the metainfo is '$seen', not $version"
cli 0 --query February 29 2000
{ [ "$out" = "Was/is/will be a Tuesday." ] && [ -z "$err" ]; } || fail "--query answers '$out' '$err'"
cli 1 --query 2 30 2000
{ [ -z "$out" ] && [ "$(head -n1 <<<"$err")" = "February is a short month" ]; } \
    || fail "--query 2 30 2000: '$out' '$err'"
cli 2 --no-such-option
{ [ -z "$out" ] && [ -n "$err" ]; } || fail "--no-such-option: '$out' '$err'"

start_xvfb
start_program "$dest/usr/bin/duravari"
seen=$(xprop -id "$wid" WM_CLASS)
[ "$seen" = "WM_CLASS(STRING) = \"duravari\", \"$wmclass\"" ] \
    || fail "WM_CLASS is $seen, the entry says $wmclass"
close_program

if [ "$mode" = --cmake ]; then
    DESTDIR="$dest" cmake -P "$from/uninstall.cmake" >"$work/uninstall.log"
    left=$(cd "$work" && find dest -mindepth 1 | sort | tr '\n' ' ')
    [ -z "$left" ] || fail "left after uninstalling: $left"
fi
echo "PASS: installed program runs with WM_CLASS $wmclass"
