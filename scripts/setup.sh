#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and then runs the program or its tests.
#   scripts/setup.sh run     build and start build/duravari
#   scripts/setup.sh test    build, run the test suite, then again under sanitizers
#   scripts/setup.sh unit    build as for test and run the unit tests alone
#   scripts/setup.sh bench   build and run the benchmarks (see bench/README.md)
#   scripts/setup.sh coverage  build with coverage counters, run the unit tests,
#                              report the lines and branches they run (gcovr)
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
case "$mode" in run | test | unit | bench | coverage) ;; *)
    echo "usage: $0 run|test|unit|bench|coverage" >&2
    exit 2
    ;;
esac

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev libxcb1-dev
    "$(<packaging/font-package)" fonts-dejavu-core # the first as the package depends on it
    libice-dev libfontconfig-dev
    libdbus-1-dev                 # the session bus check
    libwayland-dev libwayland-bin # the Wayland bell: libwayland-client, wayland-scanner
    qt6-wayland    # a Wayland session without XWayland
)
if [ "$mode" = bench ]; then
    packages+=(libbenchmark-dev xvfb python3-xlib)
elif [ "$mode" = test ] || [ "$mode" = unit ] || [ "$mode" = coverage ]; then
    packages+=(libbenchmark-dev qt6-base-private-dev xvfb xdotool xauth x11-utils dbus
        lintian desktop-file-utils appstream build-essential debhelper
        at-spi2-core python3-pyatspi gir1.2-atspi-2.0 openbox xfwm4 fluxbox icewm wmctrl
        x11-xserver-utils x11-xkb-utils
        clang clang-format clang-tidy libclang-rt-dev valgrind python3-xlib
        shellcheck)
    # Headless Wayland compositors, one with a keyboard; a session manager
    # of the tests' own.
    packages+=(sway wtype weston libsm-dev)
    # The frames' protocol the test compositor offers.
    packages+=(wayland-protocols)
    # dbus-launch: the bus libdbus launches where a session has none, which
    # the start-up tests check the program never starts.
    packages+=(dbus-x11)
    # The desktop's themes and styles the windows must stay legible under
    # (GTK's dark and high-contrast themes, qt6ct's colour schemes,
    # adwaita-qt6's styles), and fallback font families other than DejaVu.
    packages+=(qt6-gtk-platformtheme gnome-themes-extra qt6ct adwaita-qt6 fonts-noto-core
        fonts-urw-base35)
    # The desktop's screen reader, speaking through speech-dispatcher.
    packages+=(orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng)
    # Every file's licence, in REUSE's form.
    packages+=(reuse)
    [ "$mode" = test ] || packages+=(gcovr)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# A name this release does not have (libclang-rt-dev is Debian's) is left out
# rather than failing the whole install. Without package lists apt knows no
# names yet: then all stay in.
available() {
    local p
    for p in "$@"; do
        if apt-cache show "$p" >/dev/null 2>&1 || ! compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null
        then
            echo "$p"
        else
            echo "not in this release: $p" >&2
        fi
    done
}
if [ ${#missing[@]} -gt 0 ]; then
    mapfile -t wanted < <(available "${missing[@]}")
    # Said before anything is tried, so that a user who may not install
    # learns what an administrator has to do.
    echo "Missing packages: ${wanted[*]}"
    echo "An administrator installs them, as root, with:"
    echo "    apt-get update && apt-get install -y --no-install-recommends ${wanted[*]}"
    if [ "$(id -u)" -eq 0 ]; then
        as_root=()
    elif ! command -v sudo >/dev/null; then
        echo "sudo is not installed: ask an administrator to run the command above." >&2
        exit 1
    elif { : </dev/tty; } 2>/dev/null; then
        as_root=(sudo)
    else
        as_root=(sudo -n) # no terminal to ask for a password on
    fi
    give_up() {
        echo "Could not install the packages: ask an administrator to run the command above." >&2
        exit 1
    }
    "${as_root[@]}" apt-get update || give_up
    mapfile -t wanted < <(available "${missing[@]}" 2>/dev/null)
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends "${wanted[@]}" || give_up
fi

jobs=$(nproc 2>/dev/null || echo 2)
# The builds are CMakePresets.json's: default (build/), sanitize (build-asan/)
# and fuzz (build-fuzz/). Every run says what it builds: a preset gives its
# settings again each time, and a cache from another mode decides nothing.
build() { # preset, extra cmake arguments
    local preset=$1
    shift
    cmake --preset "$preset" "$@"
    cmake --build --preset "$preset" -j "$jobs"
}
check() { # preset
    ctest --preset "$1" -j "$jobs"
}

case "$mode" in
run)
    build default -DBUILD_TESTING=OFF -DDURAVARI_BENCH=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "Built $PWD/build/duravari. It needs a graphical session (X11 or Wayland),"
        echo "and there is none here: start it from one."
        exit 0
    fi
    exec build/duravari
    ;;
test)
    # The suite holds the code to its warnings: any is an error here.
    build default
    check default
    # Memory faults and undefined behaviour fail the run too.
    build sanitize
    check sanitize
    # The engine under libFuzzer, with the sanitizers, for a bounded time.
    build fuzz
    ctest --preset fuzz
    ;;
coverage)
    # The counters of an earlier run would add to this one's.
    build coverage
    find build-coverage -name '*.gcda' -delete
    status=0
    ctest --preset coverage -L unit -j "$jobs" || status=$?
    # The program's rooms, not the tests or what the build generates.
    gcovr --root . --filter '(rtl|engine|query|windowsystem|widgets|startup|notices|mainwindow)/' \
        --exclude-unreachable-branches --exclude-throw-branches -j "$jobs" \
        --html-details build-coverage/coverage.html --print-summary build-coverage
    echo "Each file's lines and branches: build-coverage/coverage.html"
    exit "$status"
    ;;
unit)
    build default
    ctest --preset default -L unit -j "$jobs"
    ;;
bench)
    build default -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF
    bench/desktop_bench.py build/duravari build/bench/bench_baseline build/bench/bench_query
    ;;
esac
