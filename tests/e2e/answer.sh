# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared by the start-up checks' tests: asks the main window WINDOW for
# 29 February 2000 with real X input and waits for it to turn teal.
# Needs XSHOT, the tests' screen reader.
answers_query() { # WINDOW
    # shellcheck disable=SC2034 # the window query asks
    local wid=$1
    query 2 29 2000
    wait_until -q 10 teal
}
