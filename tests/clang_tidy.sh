#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# Runs clang-tidy with the repository's .clang-tidy over the given sources, as
# the build in BUILD_DIR compiles them (its compile_commands.json); fails on
# any warning, in the sources or in the project's own headers.
#   clang_tidy.sh CLANG_TIDY BUILD_DIR JOBS SOURCE...
set -euo pipefail
tidy=$1
build=$2
jobs=$3
shift 3
[ -s "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json" >&2; exit 1; }
# Only what this build compiles: without its flags a file says nothing.
sources=()
for src in "$@"; do
    if grep -qF "\"file\": \"$src\"" "$build/compile_commands.json"; then
        sources+=("$src")
    else
        echo "not built here, not checked: $src"
    fi
done
[ "${#sources[@]}" -gt 0 ] || { echo "no sources to check" >&2; exit 1; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
code=0
printf '%s\0' "${sources[@]}" \
    | xargs -0 -n1 -P"$jobs" "$tidy" -p "$build" --quiet --warnings-as-errors='*' >"$out" 2>&1 \
    || code=$?
# Counts of what the filters dropped (system and Qt headers) are no findings.
grep -v -E '^[0-9]+ (warning|error)s? (generated|treated as errors)\.$' "$out" || true
if [ "$code" != 0 ]; then
    echo "FAIL: clang-tidy found something (exit $code)" >&2
    exit 1
fi
echo "PASS: clang-tidy clean over ${#sources[@]} sources"
