#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# Every file of the tree says its licence and copyright in REUSE's form
# (`reuse lint`): a line of its own at the top (tools/add_spdx.sh adds them),
# or, for a file that cannot carry one, .reuse/dep5; the licences' texts are
# in LICENSES/. The files are those git knows of, or, in a tree without git,
# all but the builds; reuse reads a copy of them, so that no build beside
# them counts.
#   tests/spdx_check.sh REUSE SOURCE_DIR
set -euo pipefail
reuse=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$src"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard
else
    find . -mindepth 1 \( -name 'build*' -o -name 'obj-*' -o -path ./debian/tmp \
        -o -path './debian/duravari*' -o -path ./debian/.debhelper -o -name .git \) -prune \
        -o -type f -print0
fi | while IFS= read -r -d '' file; do
    [ -e "$file" ] || continue # deleted, not yet committed
    mkdir -p "$work/tree/$(dirname "$file")"
    cp -p "$file" "$work/tree/$file"
done

if ! (cd "$work/tree" && "$reuse" --root . lint) >"$work/report" 2>&1; then
    cat "$work/report"
    echo "FAIL: files without their licence lines above; tools/add_spdx.sh adds them" >&2
    exit 1
fi
tail -n 3 "$work/report"
echo "PASS: every file has its licence and copyright"
