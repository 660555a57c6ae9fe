# A window manager in the script's own Xvfb, and what it tells of the
# windows it manages. Source after lib.sh, then call start_wm NAME after
# start_xvfb; it ends with the script.
#   NAME: openbox xfwm4 fluxbox icewm kwin_x11 mutter metacity,
#         or openbox+picom, openbox+xcompmgr (a compositing manager beside it)

wm_pids=
stop_wm() { # keeps the script's exit status for cleanup
    local code=$? pid
    set +e
    for pid in $wm_pids; do stop "$pid"; done
    wm_pids=
    return $code
}
trap 'stop_wm; cleanup' EXIT

start_wm() { # NAME
    local wm=${1%+*} compositor=
    [ "$wm" = "$1" ] || compositor=${1#*+}
    export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
    export NO_AT_BRIDGE=1
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
    command -v "$wm" >/dev/null || fail "$wm is not installed"
    case $wm in
    openbox) openbox --sm-disable --config-file /dev/null >"$work/wm.log" 2>&1 & ;;
    xfwm4) xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 & ;;
    fluxbox) fluxbox >"$work/wm.log" 2>&1 & ;;
    icewm) icewm >"$work/wm.log" 2>&1 & ;;
    kwin_x11) QT_QPA_PLATFORM=xcb kwin_x11 --replace >"$work/wm.log" 2>&1 & ;;
    mutter) mutter --x11 --replace --sm-disable >"$work/wm.log" 2>&1 & ;;
    metacity) metacity --replace --sm-disable >"$work/wm.log" 2>&1 & ;;
    *) fail "unknown window manager $wm" ;;
    esac
    wm_pids="$wm_pids $!"
    local pid=$!
    for _ in $(seq 400); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        kill -0 "$pid" 2>/dev/null || fail "$wm ended: $(cat "$work/wm.log")"
        sleep 0.05
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
        || fail "$wm did not start: $(cat "$work/wm.log")"
    case $compositor in
    '') return ;;
    picom) picom --backend xrender >"$work/compositor.log" 2>&1 & ;;
    xcompmgr) xcompmgr >"$work/compositor.log" 2>&1 & ;;
    *) fail "unknown compositing manager $compositor" ;;
    esac
    wm_pids="$wm_pids $!"
    # A compositing manager runs once it owns the selection _NET_WM_CM_S0.
    # (The system's Python, which has python3-xlib, not one a user put first.)
    local system_python
    system_python=$(command -v /usr/bin/python3 || command -v python3)
    for _ in $(seq 200); do
        "$system_python" -c 'import sys
from Xlib import display
d = display.Display()
sys.exit(0 if d.get_selection_owner(d.intern_atom("_NET_WM_CM_S0")) else 1)' && return
        sleep 0.05
    done
    fail "$compositor did not start: $(cat "$work/compositor.log")"
}

# The client area of a window, WxH+X+Y.
client_geometry() { # ID
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w "x" h "+" x "+" y }'
}

# The outer frame of a window, WxH+X+Y (client plus the _NET_FRAME_EXTENTS
# the manager set); "unframed" until it has set them.
outer() { # ID
    local extents l r t b x= y= w= h=
    extents=$(xprop -id "$1" -notype _NET_FRAME_EXTENTS 2>/dev/null) || true
    case $extents in *=*) ;; *)
        echo unframed
        return
        ;;
    esac
    IFS=', ' read -r l r t b <<<"${extents#*= }"
    IFS='x+' read -r w h x y <<<"$(client_geometry "$1")"
    echo "$((w + l + r))x$((h + t + b))+$((x - l))+$((y - t))"
}

# xdotool takes a pattern: a title's "?" is meant as itself.
title_pattern() { printf '^%s$' "$(printf '%s' "$1" | sed 's/[][?.*+()^$\\]/\\&/g')"; }

window_named() { # TITLE
    timeout 10 xdotool search --sync --onlyvisible --name "$(title_pattern "$1")" | head -n1
}

closed() { # TITLE
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "$(title_pattern "$1")" >/dev/null || return 0
        sleep 0.05
    done
    fail "'$1' did not close"
}
