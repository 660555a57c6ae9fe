# Shared by the start-up checks' tests: after start_program, asks for
# 29 February 2000 with real X input and waits for the window to turn teal.
# Needs XSHOT (the tests' screen reader) and $wid.
answers_query() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    # By way of a corner: a --sync move to where the pointer already is
    # (the last run's click) waits for a motion that never comes.
    xdotool mousemove --sync 1 1 mousemove --sync $((X + 168)) $((Y + 66)) click 1 \
        key --delay 30 Tab Home
    for _ in $(seq 28); do xdotool key --delay 10 Down; done
    xdotool key --delay 30 Tab type --delay 30 2000
    xdotool key Return
    for _ in $(seq 50); do
        [ "$("$XSHOT" --pixel $((X + 5)) $((Y + 5)))" = "#008080" ] && return 0
        sleep 0.1
    done
    return 1
}
