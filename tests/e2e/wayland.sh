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
        for _ in $(seq 200); do
            [ -S "$XDG_RUNTIME_DIR/$socket" ] || ! kill -0 "$pid" 2>/dev/null && break
            sleep 0.05
        done
        [ -S "$XDG_RUNTIME_DIR/$socket" ] && return 0
    done
    fail "weston did not start: $(cat "$work/weston.log")"
}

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
    for _ in $(seq 200); do
        SWAYSOCK=$(find "$swayrun" -name 'sway-ipc.*.sock' 2>/dev/null | head -n1)
        [ -n "$SWAYSOCK" ] && [ -S "$swayrun/wayland-1" ] && swaymsg -s "$SWAYSOCK" -t get_version \
            >/dev/null 2>&1 && break
        SWAYSOCK=
        kill -0 "$wm_pid" 2>/dev/null || fail "sway ended: $(cat "$work/wm.log")"
        sleep 0.05
    done
    [ -n "$SWAYSOCK" ] || fail "sway did not start: $(cat "$work/wm.log")"
    export SWAYSOCK WAYLAND_DISPLAY="$swayrun/wayland-1"
    # A keyboard that stays: a client binds its keyboard only once the seat
    # has one, which a wtype typing and leaving at once would not wait for.
    wtype -s 86400000 &
    helpers="$helpers $!"
    for _ in $(seq 100); do
        swaymsg -t get_seats | grep -q '"capabilities": [1-9]' && return 0
        sleep 0.05
    done
    fail "sway has no keyboard"
}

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
    local got
    for _ in $(seq 200); do
        got=$(sway_window "$1")
        [ -n "$got" ] && { echo "$got"; return 0; }
        [ -z "${app:-}" ] || kill -0 "$app" 2>/dev/null || fail "the program ended, with no '$1'"
        sleep 0.05
    done
    fail "no window '$1'; sway shows: $(swaymsg -t get_tree | grep '"name"' | tr -s ' \n' ' ')"
}

sway_closed() { # TITLE
    for _ in $(seq 200); do
        [ -z "$(sway_window "$1")" ] && return 0
        sleep 0.05
    done
    fail "'$1' did not close"
}

# Keys to the focused window (wtype's -k names are X key names).
keys() {
    local args=() key
    for key in "$@"; do args+=(-k "$key"); done
    wtype "${args[@]}"
}
