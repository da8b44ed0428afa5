# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The real program started on the X server of DISPLAY, and its window given the keyboard's focus,
# for the tests that drive it from outside with xdotool. Sourced by them.

# Starts PROGRAM [ARGUMENT...] (an emulator may come first, with the program as its argument) in
# the background, as $program, stopped when the test ends; then waits for its window, $window,
# and gives it the focus.
start_program_window() {
    "$@" &
    program=$!
    trap 'kill "$program" 2>/dev/null || true' EXIT

    # Once the window is on screen: X refuses the focus to a window that is not mapped yet
    # (BadMatch), which under an emulator's slow start the search could otherwise find. Slow
    # starts get a minute.
    local title
    title=$(cmake -DTEXT=title -DFORMAT=regex \
        -P "$(dirname "${BASH_SOURCE[0]}")/../texts/catalogue.cmake")
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "$title" | head -n1)
    [ -n "$window" ] || { echo "FAIL: no window appeared within a minute"; exit 1; }
    local _
    for _ in $(seq 50); do
        xdotool windowfocus --sync "$window" 2>/dev/null && return 0
        sleep 0.2
    done
    echo "FAIL: the window would not take the focus"
    exit 1
}
