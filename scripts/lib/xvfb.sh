# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# An X server of the caller's own, for the checks that drive a window. Sourced by them.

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
