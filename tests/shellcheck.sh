#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# Runs shellcheck over every shell script of the tree: the *.sh files and the
# files whose first line names a shell, in every folder but the builds
# (build*/, a package build's obj-*/ and debian/duravari*/, debian/tmp/) and
# hidden ones other than .ci/. Sourced files are followed (-x); any finding
# fails.
#   tests/shellcheck.sh SHELLCHECK SOURCE_DIR
set -euo pipefail
shellcheck=$1
cd "$2"
scripts=()
while IFS= read -r -d '' file; do
    case $file in
    *.sh) scripts+=("$file") ;;
    *) if head -n1 "$file" | grep -qE '^#!.*[/ ](ba|da)?sh( |$)'; then scripts+=("$file"); fi ;;
    esac
done < <(find . -mindepth 1 \( -name 'build*' -o -name 'obj-*' -o -path ./debian/tmp \
    -o -path './debian/duravari*' -o \( -name '.*' ! -name .ci \) \) -prune -o -type f -print0 |
    sort -z)
[ "${#scripts[@]}" -gt 0 ] || { echo "FAIL: no shell scripts found" >&2; exit 1; }
if ! "$shellcheck" -x --source-path=SCRIPTDIR:. "${scripts[@]}"; then
    echo "FAIL: shellcheck found something in the scripts above" >&2
    exit 1
fi
echo "PASS: shellcheck clean over ${#scripts[@]} scripts"
