#!/usr/bin/env bash
# Installs what is missing, builds, and then runs the program or its tests.
#   scripts/setup.sh run     build and start build/duravari
#   scripts/setup.sh test    build, run the test suite, then again under sanitizers
#   scripts/setup.sh bench   build and run the benchmarks (see bench/README.md)
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
case "$mode" in run | test | bench) ;; *)
    echo "usage: $0 run|test|bench" >&2
    exit 2
    ;;
esac

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev
    fonts-liberation2 fonts-dejavu-core
)
if [ "$mode" = bench ]; then
    packages+=(libbenchmark-dev xvfb python3-xlib)
elif [ "$mode" = test ]; then
    packages+=(libbenchmark-dev xvfb xdotool xauth x11-utils dbus
        lintian desktop-file-utils appstream dpkg-dev
        at-spi2-core python3-pyatspi gir1.2-atspi-2.0
        clang clang-format libclang-rt-dev valgrind python3-xlib)
fi

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    as_root apt-get update
    # A name this release does not have (libclang-rt-dev is Debian's) is
    # left out rather than failing the whole install.
    available=()
    for p in "${missing[@]}"; do
        if apt-cache show "$p" >/dev/null 2>&1; then available+=("$p"); else echo "not in this release: $p"; fi
    done
    echo "Installing: ${available[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${available[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
build() { # dir, extra cmake arguments
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$dir" -j "$jobs"
}

case "$mode" in
run)
    build build -DBUILD_TESTING=OFF -DDURAVARI_BENCH=OFF
    exec build/duravari
    ;;
test)
    build build
    ctest --test-dir build --output-on-failure -j "$jobs"
    # Memory faults and undefined behaviour fail the run too.
    build build-asan -DDURAVARI_SANITIZE=ON -DDURAVARI_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-asan --output-on-failure -j "$jobs"
    # The engine under libFuzzer, with the sanitizers, for a bounded time.
    CC=clang CXX=clang++ build build-fuzz -DDURAVARI_FUZZ=ON
    ctest --test-dir build-fuzz --output-on-failure --verbose
    ;;
bench)
    build build
    bench/desktop_bench.py build/duravari build/bench/bench_baseline build/bench/bench_query
    ;;
esac
