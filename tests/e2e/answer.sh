# shellcheck shell=bash
# Shared by the start-up checks' tests: asks the main window WINDOW for
# 29 February 2000 with real X input and waits for it to turn teal.
# Needs XSHOT, the tests' screen reader.
answers_query() { # WINDOW
    local geometry x y
    geometry=$(xdotool getwindowgeometry --shell "$1")
    x=$(sed -n 's/^X=//p' <<<"$geometry")
    y=$(sed -n 's/^Y=//p' <<<"$geometry")
    # By way of a corner: a --sync move to where the pointer already is
    # (the last run's click) waits for a motion that never comes.
    xdotool mousemove --sync 1 1 mousemove --sync $((x + 168)) $((y + 66)) click 1 \
        key --delay 30 Tab Home
    for _ in $(seq 28); do xdotool key --delay 10 Down; done
    xdotool key --delay 30 Tab type --delay 30 2000
    xdotool key Return
    for _ in $(seq 50); do
        [ "$("$XSHOT" --pixel $((x + 5)) $((y + 5)))" = "#008080" ] && return 0
        sleep 0.1
    done
    return 1
}
