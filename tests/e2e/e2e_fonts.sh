#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# With no font at all every text is boxes: the program says so in one line
# that names the package its fonts come from (the Debian package's font
# dependency), and the window works all the same. With fonts, no such line.
#   e2e_fonts.sh DURAVARI XSHOT
set -euo pipefail
duravari=$1
XSHOT=$2
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/answer.sh"

package=$(cat "$here/../../packaging/font-package")
[ -n "$package" ] || fail "packaging/font-package names no package"
expected="duravari: no font is installed, so texts show as boxes; install the package $package"

start_xvfb
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"

# Fontconfig with nothing configured: no font directory, so no font.
cat >"$work/fonts.conf" <<END
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><cachedir>$work/fontcache</cachedir></fontconfig>
END
FONTCONFIG_FILE="$work/fonts.conf" start_program "$duravari"
answers_query "$wid" || fail "no fonts: no verdict"
[ "$(cat "$work/app.log")" = "$expected" ] || fail "no fonts: expected only: $expected"
echo "ok: no fonts: the one line, and the window answers"
stop "$app" || true
app=

start_program "$duravari"
answers_query "$wid" || fail "with fonts: no verdict"
[ ! -s "$work/app.log" ] || fail "with fonts: the program wrote something"
echo "ok: with fonts: nothing said"
echo "PASS: fonts"
