#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# Builds the Debian package the way the README says, from two copies of the
# source tree in different directories, and checks the result: both builds
# give the same bytes, lintian (pedantic tags included) finds no error,
# warning or pedantic issue and no hardening tag, there is a -dbgsym
# package, the build ran the tests that need no display, and Depends names
# what the program loads at run time.
#   deb_build.sh SOURCE_DIR OUT_DIR    (OUT_DIR receives the .debs)
set -euo pipefail
src=$1
out=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The tree as a fresh checkout has it: no build directories, no leftovers
# of an earlier package build.
copy_source() {
    mkdir -p "$1"
    tar -C "$src" -cf - --exclude='./build*' --exclude='./obj-*' --exclude=./.git \
        --exclude=./debian/.debhelper --exclude=./debian/duravari \
        --exclude=./debian/duravari-dbgsym --exclude=./debian/tmp --exclude=./debian/files \
        --exclude='./debian/*.substvars' --exclude=./debian/debhelper-build-stamp . |
        tar -C "$1" -xf -
}
jobs=$(nproc 2>/dev/null || echo 2)
half=$(((jobs + 1) / 2))
build() { # dir
    (cd "$1" && DEB_BUILD_OPTIONS="parallel=$half" dpkg-buildpackage -us -uc -b) \
        >"$1.log" 2>&1 || {
        tail -n 40 "$1.log"
        fail "dpkg-buildpackage failed in $1"
    }
}
copy_source "$tmp/a/duravari"
copy_source "$tmp/second-build/duravari-1"
build "$tmp/a/duravari" &
first=$!
build "$tmp/second-build/duravari-1" || { wait "$first" || true; exit 1; }
wait "$first"

# dh_auto_test ran the tests that need no display.
for t in tst_engine tst_datequery; do
    grep -qE "Test +#[0-9]+: $t \.+ +Passed" "$tmp/a/duravari.log" ||
        fail "the package build did not run $t"
done

for deb in "$tmp"/a/*.deb; do
    name=$(basename "$deb")
    cmp "$deb" "$tmp/second-build/$name" || fail "$name differs between the two builds"
done
debs=("$tmp"/a/*.deb)
echo "reproducible: ${debs[*]##*/}"
main=$(ls "$tmp"/a/duravari_*.deb)
ls "$tmp"/a/duravari-dbgsym_*.deb >/dev/null 2>&1 || fail "no -dbgsym package"

depends=$(dpkg-deb -f "$main" Depends)
for need in qt6-qpa-plugins "$(cat "$src/packaging/font-package")" libqt6widgets6; do
    [[ ", $depends," == *", $need"[\ ,]* ]] || fail "Depends lacks $need: $depends"
done

report=$(lintian --pedantic --display-info "$tmp"/a/*.changes 2>&1 |
    grep -v '^running with root privileges' || true)
[ -z "$report" ] || echo "$report"
if echo "$report" | grep -E '^[EWP]: |hardening' >/dev/null; then
    fail "lintian found errors, warnings, pedantic or hardening issues"
fi
mkdir -p "$out"
rm -f "$out"/*.deb
cp "${debs[@]}" "$out/"
echo "PASS: $(basename "$main") is reproducible and lintian-clean; Depends: $depends"
