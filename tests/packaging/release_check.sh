#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# The newest entries of debian/changelog and of NEWS are the project's
# release: their version and date are the ones CMakeLists.txt gives (the
# package's version is the changelog's, and everything else takes them from
# the build).
#   release_check.sh CHANGELOG NEWS VERSION DATE
set -euo pipefail
changelog=$1
news=$2
version=$3
date=$4
fail() { echo "FAIL: $*" >&2; exit 1; }

first=$(head -n1 "$changelog")
[[ $first =~ ^duravari\ \(([^\)]*)\)\  ]] || fail "first line of $changelog: $first"
[ "${BASH_REMATCH[1]}" = "$version" ] \
    || fail "$changelog is at ${BASH_REMATCH[1]}, the project at $version"
# The entry's trailer: " -- NAME <ADDRESS>  DAY, DD MON YYYY HH:MM:SS +ZZZZ"
trailer=$(grep -m1 '^ -- ' "$changelog")
read -r _ day month year _ <<<"${trailer##*>  }"
# The day as written, in the entry's own time zone.
when=$(date -d "$day $month $year" +%F 2>/dev/null) || fail "no date in: $trailer"
[ "$when" = "$date" ] || fail "$changelog's $version is of $when, the project's of $date"
echo "PASS: debian/changelog is at $version of $date"

# NEWS begins "Duravari VERSION (YYYY-MM-DD)", underlined.
read -r first <"$news" || fail "$news is empty"
[[ $first =~ ^Duravari\ ([^ ]+)\ \(([0-9]{4}-[0-9]{2}-[0-9]{2})\)$ ]] \
    || fail "first line of $news: $first (expected: Duravari $version ($date))"
[ "${BASH_REMATCH[1]}" = "$version" ] \
    || fail "$news's newest entry is ${BASH_REMATCH[1]}, the project is at $version"
[ "${BASH_REMATCH[2]}" = "$date" ] \
    || fail "$news's $version is of ${BASH_REMATCH[2]}, the project's of $date"
echo "PASS: NEWS is at $version of $date"
