#!/usr/bin/env bash
# debian/changelog's newest entry is the project's release: its version and
# its date are the ones CMakeLists.txt gives (the package's version is the
# changelog's, and everything else takes them from the build).
#   release_check.sh CHANGELOG VERSION DATE
set -euo pipefail
changelog=$1
version=$2
date=$3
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
