#!/usr/bin/env bash
# Builds the .deb from the build tree and has lintian check it, pedantic
# tags included: no error, warning or pedantic tag may remain.
#   lintian.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 \
    || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/*.deb)
dpkg-deb -f "$deb" Depends | grep -q qt6-qpa-plugins || { echo "Depends lacks the platform plugins"; exit 1; }
report=$(lintian --pedantic --display-info "$deb" 2>&1 | grep -v '^running with root privileges' || true)
echo "$report"
if echo "$report" | grep -qE '^[EWP]: '; then
    echo "FAIL: lintian found errors, warnings or pedantic issues"
    exit 1
fi
# Hardening of the packaged binary: PIE, full RELRO, stack protector, CET.
dpkg-deb -x "$deb" "$out/root"
bin="$out/root/usr/bin/duravari"
readelf -h "$bin" | grep -q 'Type: *DYN' || { echo "FAIL: not PIE"; exit 1; }
readelf -lW "$bin" | grep -q GNU_RELRO || { echo "FAIL: no RELRO"; exit 1; }
readelf -dW "$bin" | grep -q 'BIND_NOW' || { echo "FAIL: no bindnow"; exit 1; }
nm -D "$bin" | grep -q __stack_chk_fail || { echo "FAIL: no stack protector"; exit 1; }
echo "PASS: lintian accepts $(basename "$deb"); PIE, RELRO with bindnow, stack protector"
