# shellcheck shell=bash
# What the window manager tells of the windows it manages, for the scripts
# that run one (lib.sh's start_wm). Source after lib.sh.

# The client area of a window, WxH+X+Y.
client_geometry() { # ID
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w "x" h "+" x "+" y }'
}

# The outer frame of a window, WxH+X+Y (client plus the _NET_FRAME_EXTENTS
# the manager set); "unframed" until it has set them.
outer() { # ID
    local extents l r t b x='' y='' w='' h=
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

# The outer frame a window of this client size has once the manager has
# framed it and it is centred on the 1024x768 monitor whose left edge is at
# MONITOR_X (0 if not given), WxH+X+Y.
centred_frame() { # ID W H [MONITOR_X]
    local extents l r t b fw fh x y
    extents=$(xprop -id "$1" -notype _NET_FRAME_EXTENTS)
    IFS=', ' read -r l r t b <<<"${extents#*= }"
    fw=$(($2 + l + r))
    fh=$(($3 + t + b))
    x=$(((1024 - fw) / 2))
    y=$(((768 - fh) / 2))
    echo "${fw}x${fh}+$((${4:-0} + (x > 0 ? x : 0)))+$((y > 0 ? y : 0))"
}
