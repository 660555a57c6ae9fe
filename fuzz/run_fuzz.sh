#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# Runs a fuzzer for a bounded time from the seed corpus, in a scratch copy so
# the committed corpus stays as it is (and with it as the home folder, for
# whatever a fuzzed library would write there), and reports executions and
# coverage.
#   run_fuzz.sh FUZZER CORPUS SECONDS MAX_LEN
set -euo pipefail
fuzzer=$1
seeds=$2
seconds=$3
max_len=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$seeds" "$work/corpus"
cd "$work"
HOME="$work" "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -timeout=5 \
    -rss_limit_mb=2048 -max_len="$max_len" "$work/corpus" 2>"$work/log" \
    || { tail -n 60 "$work/log"; exit 1; }
grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/log" || true
grep -E 'cov: ' "$work/log" | tail -n 1
echo "corpus: $(find "$work/corpus" -mindepth 1 -maxdepth 1 | wc -l) inputs"
