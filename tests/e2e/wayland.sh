# SPDX-FileCopyrightText: 2026 The Duravari developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2154 # work, helpers, wm_pid: lib.sh's
# A headless Wayland compositor for the scripts that run the program on Qt's
# Wayland platform. Source after lib.sh; start_sway or start_weston, then
# run the program; the compositor and the keyboard go away with the script.

# weston on a headless output of 1024x768, at SOCKET in XDG_RUNTIME_DIR, with
# no configuration; "readable" adds what is not there by default: a renderer
# whose pixels can be read back and the debugging protocols (the scene
# graph, screenshots). Weston 10 (Debian 12) names its backend by the module
# and its renderer by a switch; later ones name both.
start_weston() { # SOCKET [readable]
    local socket=$1 options pid
    local tries=("--backend=headless" "--backend=headless-backend.so")
    if [ "${2:-}" = readable ]; then
        tries=("--backend=headless --renderer=pixman --debug"
            "--backend=headless-backend.so --use-pixman --debug")
    fi
    for options in "${tries[@]}"; do
        # shellcheck disable=SC2086 # the options are words
        weston $options --socket="$socket" --width=1024 --height=768 --idle-time=0 \
            --no-config >"$work/weston.log" 2>&1 &
        pid=$!
        helpers="$helpers $pid"
        wait_until -q 10 listening_or_ended "$XDG_RUNTIME_DIR/$socket" "$pid" || true
        [ -S "$XDG_RUNTIME_DIR/$socket" ] && return 0
    done
    fail "weston did not start: $(cat "$work/weston.log")"
}

listening_or_ended() { [ -S "$1" ] || ended "$2"; } # SOCKET PID

# sway on a headless output of 1024x768, with no XWayland and no input
# devices but a virtual keyboard of the script's own. sway refuses to run as
# root: there it runs as nobody, in a runtime folder of nobody's, whose
# socket the program (as root) reaches all the same.
start_sway() {
    command -v sway >/dev/null || fail "sway is not installed"
    command -v wtype >/dev/null || fail "wtype is not installed"
    export LC_ALL=C.UTF-8
    export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" \
        XDG_CACHE_HOME="$work/cache"
    mkdir -m 700 "$work/home" "$work/run" "$work/config" "$work/cache"
    unset DISPLAY WAYLAND_DISPLAY SWAYSOCK
    local swayrun="$work/sway" as=()
    mkdir -m 700 "$swayrun"
    printf '%s\n' 'output HEADLESS-1 resolution 1024x768 position 0 0' 'xwayland disable' \
        >"$work/sway.conf"
    if [ "$(id -u)" = 0 ]; then
        chmod 711 "$work"
        chmod 644 "$work/sway.conf"
        chown nobody "$swayrun"
        as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    "${as[@]}" env HOME="$swayrun" XDG_RUNTIME_DIR="$swayrun" WLR_BACKENDS=headless \
        WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway -c "$work/sway.conf" \
        >"$work/wm.log" 2>&1 &
    wm_pid=$!
    wait_until 10 sway_answers "$swayrun" || fail "sway did not start: $(cat "$work/wm.log")"
    [ -n "$SWAYSOCK" ] || fail "sway ended: $(cat "$work/wm.log")"
    export SWAYSOCK WAYLAND_DISPLAY="$swayrun/wayland-1"
    # A keyboard that stays: a client binds its keyboard only once the seat
    # has one, which a wtype typing and leaving at once would not wait for.
    wtype -s 86400000 &
    helpers="$helpers $!"
    wait_until 5 seat_has_keyboard || fail "sway has no keyboard"
}
# Whether sway, run in FOLDER, answers on its socket, then set in $SWAYSOCK;
# or has ended, with $SWAYSOCK empty.
sway_answers() { # FOLDER
    SWAYSOCK=$(find "$1" -name 'sway-ipc.*.sock' 2>/dev/null | head -n1)
    [ -n "$SWAYSOCK" ] && [ -S "$1/wayland-1" ] \
        && swaymsg -s "$SWAYSOCK" -t get_version >/dev/null 2>&1 && return 0
    SWAYSOCK=
    ended "$wm_pid"
}
seat_has_keyboard() { swaymsg -t get_seats | grep '"capabilities": [1-9]' >/dev/null; }

# One window as sway shows it: "FLOATING W H CX2 CY2 ID FOCUSED", FLOATING
# yes or no, W and H the size the program drew it at when it was shown
# (sway's "geometry"), CX2 and CY2 twice the centre of its sway container on
# the screen (whole numbers), ID sway's for it, FOCUSED yes once it has the
# keyboard; nothing if none has the title.
sway_window() { # TITLE
    swaymsg -t get_tree | /usr/bin/python3 -c 'import json, sys
def walk(node, floating):
    if node.get("name") == sys.argv[1] and node.get("pid"):
        r, g = node["rect"], node["geometry"]
        print("yes" if floating else "no", g["width"], g["height"],
              2 * r["x"] + r["width"], 2 * r["y"] + r["height"], node["id"],
              "yes" if node.get("focused") else "no")
        sys.exit(0)
    for child in node.get("nodes", []):
        walk(child, floating)
    for child in node.get("floating_nodes", []):
        walk(child, True)
walk(json.load(sys.stdin), False)' "$1"
}

# Polls until a window of this title is shown (while the program runs), and
# prints it as sway_window.
sway_wait() { # TITLE
    got=
    wait_until -q 10 sway_shows "$1" \
        || fail "no window '$1'; sway shows:" \
            "$(swaymsg -t get_tree | grep '"name"' | tr -s ' \n' ' ')"
    [ -n "$got" ] || fail "the program ended, with no '$1'"
    echo "$got"
}
# Whether sway shows the window, then set in $got as sway_window; or the
# program has ended, with $got empty.
sway_shows() { # TITLE
    got=$(sway_window "$1")
    [ -n "$got" ] || { [ -n "${app:-}" ] && ended "$app"; }
}
sway_gone() { [ -z "$(sway_window "$1")" ]; } # TITLE

sway_closed() { # TITLE
    wait_until 10 sway_gone "$1" || fail "'$1' did not close"
}

# Keys to the focused window (wtype's -k names are X key names).
keys() {
    local args=() key
    for key in "$@"; do args+=(-k "$key"); done
    wtype "${args[@]}"
}
