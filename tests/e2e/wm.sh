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
