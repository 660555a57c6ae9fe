#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# scripts/setup.sh against stand-ins for apt, sudo and the build tools: what
# it tells a user who cannot install, whether it asks sudo for a password
# without a terminal, and what it configures for each command.
#   setup_messages.sh SOURCE_DIR
set -euo pipefail
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -f "$tmp/out" ] && sed 's/^/setup.sh: /' "$tmp/out" >&2
    exit 1
}

bin=$tmp/bin
mkdir "$bin"
for tool in bash env grep dirname nproc setsid; do ln -s "$(command -v $tool)" "$bin/$tool"; done
stub() { # name, body; every call is logged
    printf '#!/bin/bash\necho "%s $*" >>"%s/calls"\n%s\n' "$1" "$tmp" "$2" >"$bin/$1"
    chmod +x "$bin/$1"
}
stub dpkg-query 'exit 1'          # nothing is installed
stub apt-cache 'exit 0'
stub apt-get 'exit 0'
stub cmake 'exit 0'
stub ctest 'exit 0'
refusing_sudo() { stub sudo 'echo "sudo: a password is required" >&2; exit 1'; }

# Runs setup.sh without a terminal or a display: uid, mode; sets $code.
run() {
    stub id "echo $1"
    rm -f "$tmp/calls"
    code=0
    env -i PATH="$bin" HOME="$tmp" setsid -w bash "$src/scripts/setup.sh" "$2" \
        </dev/null >"$tmp/out" 2>&1 || code=$?
    touch "$tmp/calls"
}
said() { grep -qF -- "$1" "$tmp/out" || fail "did not say: $1"; }
called() { grep -qE -- "$1" "$tmp/calls" || fail "no call like: $1"; }
not_called() { ! grep -qE -- "$1" "$tmp/calls" || fail "should not call: $1"; }
admin_command='apt-get update && apt-get install -y --no-install-recommends g++ cmake'

# A user without sudo learns what is missing and the command, and nothing runs.
run 1000 run
[ "$code" = 1 ] || fail "without sudo: exit status $code"
said "Missing packages: g++ cmake ninja-build"
said "$admin_command"
said "sudo is not installed"
not_called '^apt-get'

# With sudo but no terminal, sudo must not wait for a password; its refusal
# ends the run after the same message.
refusing_sudo
run 1000 test
[ "$code" = 1 ] || fail "refused by sudo: exit status $code"
said "$admin_command"
said "ask an administrator"
called '^sudo -n apt-get update'
not_called '^cmake'

# Root installs directly; run without a display builds and says so.
run 0 run
[ "$code" = 0 ] || fail "root run: exit status $code"
called '^apt-get update'
called '^apt-get install -y --no-install-recommends g\+\+ '
called '^cmake .*-DBUILD_TESTING=OFF'
said "build/duravari. It needs a graphical session"

# test configures the tests on, whatever the cache says (a preset gives its
# settings on every run), and an empty ctest run fails.
run 0 test
[ "$code" = 0 ] || fail "root test: exit status $code"
for preset in default sanitize fuzz; do
    called "^cmake --preset $preset( |\$)"
    called "^ctest --preset $preset( |\$)"
done
if grep -E '^ctest' "$tmp/calls" | grep -vE '^ctest --preset [a-z]+( |$)' >/dev/null; then
    fail "a ctest run without a preset"
fi
/usr/bin/python3 - "$src/CMakePresets.json" <<'EOF' || fail "CMakePresets.json"
import json, sys
presets = json.load(open(sys.argv[1]))
def setting(kind, name, *path):
    """A preset's setting, its own or the nearest inherited one."""
    preset = next(p for p in presets[kind] if p["name"] == name)
    value = preset
    for key in path:
        value = value.get(key) if isinstance(value, dict) else None
    if value is not None:
        return value
    parents = preset.get("inherits", [])
    for parent in [parents] if isinstance(parents, str) else parents:
        value = setting(kind, parent, *path)
        if value is not None:
            return value
    return None
for name in ("default", "sanitize", "fuzz"):
    if setting("testPresets", name, "execution", "noTestsAction") != "error":
        sys.exit(f"test preset {name}: a run without tests does not fail")
for name in ("default", "sanitize"):
    if setting("configurePresets", name, "cacheVariables", "BUILD_TESTING") != "ON":
        sys.exit(f"configure preset {name}: tests not configured on")
EOF
echo "PASS: set-up messages, sudo without a terminal, the test configuration"
