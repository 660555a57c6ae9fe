#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# The desktop entry and the AppStream data pass their validators, warnings
# included (desktop-file-validate exits 0 on warnings, so its output counts).
#   validate_data.sh DESKTOP_FILE METAINFO_FILE
set -euo pipefail
out=$(desktop-file-validate "$1" 2>&1) || { echo "$out"; exit 1; }
[ -z "$out" ] || { echo "desktop-file-validate: $out"; exit 1; }
appstreamcli validate --no-net --pedantic "$2"
echo "PASS: desktop entry and metainfo are valid"
