#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, checks what landed there, and
# starts the installed program under Xvfb: its WM_CLASS must be the one the
# desktop entry names.
#   install_run.sh BUILD_DIR
set -euo pipefail
build=$1
. "$(dirname "$0")/../e2e/lib.sh"

dest="$work/dest"
DESTDIR="$dest" cmake --install "$build" --prefix /usr >"$work/install.log"
id=org.ruvovaze.duravari
for f in bin/duravari share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/man/man1/duravari.1.gz share/doc/duravari/copyright; do
    [ -f "$dest/usr/$f" ] || fail "not installed: /usr/$f"
done
for size in 32 48 64 128 256; do
    icon="$dest/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$icon" ] || fail "no ${size}px icon"
    file_size=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ')
    # PNG width and height, big-endian, at bytes 16 to 23.
    set -- $file_size
    [ $(($1 * 16777216 + $2 * 65536 + $3 * 256 + $4)) = "$size" ] || fail "${size}px icon has the wrong width"
done
if readelf -d "$dest/usr/bin/duravari" | grep -qE 'RPATH|RUNPATH'; then
    fail "installed binary carries an RPATH"
fi
entry="$dest/usr/share/applications/$id.desktop"
out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ] || fail "installed entry: $out"
grep -qx "Icon=$id" "$entry" || fail "entry names another icon"
wmclass=$(sed -n 's/^StartupWMClass=//p' "$entry")

start_xvfb
start_program "$dest/usr/bin/duravari"
seen=$(xprop -id "$wid" WM_CLASS)
[ "$seen" = "WM_CLASS(STRING) = \"duravari\", \"$wmclass\"" ] \
    || fail "WM_CLASS is $seen, the entry says $wmclass"
close_program
echo "PASS: installed program runs with WM_CLASS $wmclass"
