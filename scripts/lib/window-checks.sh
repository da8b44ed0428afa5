# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# What the checks that drive the program's window share: an X server of their own, and the keys
# of one conversion as a user presses them. Sourced by them; the keys need xdotool and xclip.

# Starts Xvfb on a display that the server picks itself (-displayfd: no fixed number to collide
# with another server's) and points DISPLAY at it. Sets xvfb to the server's process id, for the
# caller to stop it.
start_private_xvfb() {
    local display
    exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
    # shellcheck disable=SC2034 # the caller's, to stop the server
    xvfb=$!
    read -r display <&3
    export DISPLAY=:$display
}

# A sharing link, and the direct link that the window shows for it.
# shellcheck disable=SC2034 # the callers'
SHARING_LINK='https://drive.google.com/file/d/1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123/view?usp=sharing'
# shellcheck disable=SC2034
DIRECT_LINK='https://drive.google.com/uc?export=view&id=1aBcD_eFgH-iJkLmNoPqRsTuVwXyZ0123'

# TEXT typed into the focused entry, then Tab to the button and Space to press it.
press_on() {
    xdotool type --delay 10 "$1"
    xdotool key Tab space
    sleep 1
}

# What Ctrl+A and Ctrl+C copy from the result, which Tab reaches from the button.
copy_result() {
    xdotool key Tab
    sleep 0.3
    xdotool key ctrl+a ctrl+c
    sleep 0.5
    xclip -o -selection clipboard
}
