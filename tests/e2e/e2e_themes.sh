#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# The windows under the desktop's dark and high-contrast themes: Qt's gtk3
# platform theme (a dark settings.ini, GTK_THEME), qt6ct with a dark colour
# scheme, adwaita-qt6's styles. Platform themes load only on a real
# platform, so the windows' test (tst_themes) runs in Xvfb: first under the
# default theme, whose readings are the reference, then under each theme.
#   e2e_themes.sh TST_THEMES
set -euo pipefail
tst=$1
here=$(dirname "$0")
. "$here/lib.sh"

start_xvfb
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" NO_AT_BRIDGE=1
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE GTK_THEME
reference="$work/reference"

# Runs the test with the environment given (NAME=VALUE ...), in a config
# folder of its own.
under() { # LABEL NAME=VALUE...
    local label=$1
    shift
    if ! env DURAVARI_THEME_REFERENCE="$reference" "$@" "$tst" >"$work/run.log" 2>&1; then
        sed 's/^/  /' "$work/run.log" >&2
        fail "$label"
    fi
    echo "ok: $label ($(grep -o 'desktop: .*' "$work/run.log" | head -n1))"
}

under "the default theme"
[ -s "$reference" ] || fail "no reference written"

# GTK's own dark theme, chosen in GTK's settings, and by GTK_THEME.
gtk="$work/gtk-config"
mkdir -p "$gtk/gtk-3.0"
printf '[Settings]\ngtk-theme-name=Adwaita-dark\ngtk-application-prefer-dark-theme=true\n' \
    >"$gtk/gtk-3.0/settings.ini"
under "gtk3, Adwaita-dark in settings.ini" QT_QPA_PLATFORMTHEME=gtk3 XDG_CONFIG_HOME="$gtk" \
    DURAVARI_THEME_DARK=1
under "gtk3, GTK_THEME=Adwaita:dark" QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark \
    DURAVARI_THEME_DARK=1
# Qt 6.8 takes its palette from the high-contrast inverse theme too; earlier
# Qt keeps a light one there.
under "gtk3, GTK_THEME=HighContrastInverse" QT_QPA_PLATFORMTHEME=gtk3 \
    GTK_THEME=HighContrastInverse

# qt6ct's darkest scheme, with Fusion and with adwaita-qt6's dark style.
qt6ct="$work/qt6ct-config"
mkdir -p "$qt6ct/qt6ct"
for style in Fusion Adwaita-Dark; do
    cat >"$qt6ct/qt6ct/qt6ct.conf" <<END
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=$style
END
    under "qt6ct, darker colours, $style" QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$qt6ct" \
        DURAVARI_THEME_DARK=1
done

# adwaita-qt6's styles, as the desktop asks for them.
for style in Adwaita Adwaita-Dark HighContrast HighContrastInverse; do
    under "QT_STYLE_OVERRIDE=$style" QT_STYLE_OVERRIDE=$style DURAVARI_THEME_STYLE=$style
done
echo "PASS: themes"
