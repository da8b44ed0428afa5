# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# What the checks of the window in whole desktops share (scripts/checks/gnome-shell-colours,
# kwin-colours): running themselves in a pristine Debian root, the program built there, and the
# reading of the window's lightness off a picture of the screen. Sourced after prelude.sh.

# The check, its options parsed from "$@": in a pristine root of --root it runs itself with
# --inside, and its pictures come back to build/test-logs-RELEASE/NAME/; there, it installs the
# packages of its list (scripts/packages/NAME.txt), sources the checks' library and builds the
# program: $program is its path, $shots the pictures' folder, $switches how many switches.
start_desktop_check() {
    local name=$1 root='' inside=''
    shift
    switches=10
    local usage="scripts/checks/$name --root bookworm|trixie [--switches N]"
    read_options "$usage" root= switches= inside -- "$@"
    if [ -z "$inside" ]; then
        [ -n "$root" ] || usage_error "$usage"
        local suite
        suite=$(suite_code_name "$root")
        # shellcheck disable=SC2034 # what run_in_pristine_root (build-root.sh) reads
        pristine_root_logs=$name
        run_in_pristine_root "$suite" "scripts/checks/$name" --inside --switches "$switches"
        echo "$name: pictures in build/test-logs-$suite/$name/"
        exit 0
    fi
    start_check_inside_pristine_root "$name"
    cmake -S . -B "build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "build/$name" --target linkdiretto >/dev/null
    # shellcheck disable=SC2034 # the callers'
    program=$PWD/build/$name/ui/linkdiretto
    shots=$PWD/build/test-logs/$name
    mkdir -p "$shots"
    mkdir -p /tmp/.X11-unix
    chmod 1777 /tmp/.X11-unix
    # shellcheck disable=SC2154 # $work: the checks' library's, sourced at the start inside
    export XDG_RUNTIME_DIR=$work/runtime LANG=C.UTF-8
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# The mean lightness (0 to 255) of the part GEOMETRY of the picture FILE.
lightness() {
    convert "$1" -crop "$2" +repage -alpha off -colorspace Gray -format '%[fx:int(255*mean)]' info:
}

# The spread of lightness in the part GEOMETRY of the picture FILE: a text's, on its background.
contrast_of() {
    convert "$1" -crop "$2" +repage -alpha off -colorspace Gray \
        -format '%[fx:int(255*(maxima-minima))]' info:
}

# Waits until the window is wholly of the SCHEME, fifteen seconds at most, picturing the screen
# with picture_screen FILE (the check's own); prints the lightness of its title bar, its body and
# its entry, where $title_part, $body_part and $entry_part say, with the window's heading at
# $heading_part. A window that stays whole in the other scheme is said to keep it (Qt 6.4 on
# GNOME's Wayland, whose title bar keeps its first colours); a window that is not whole, or not
# there, fails.
# shellcheck disable=SC2154 # the parts, set by the check; $shots, by start_desktop_check
measure() {
    local name=$1 scheme=$2 step=$3 picture title='' body='' entry='' seen=none _
    picture="$shots/${name// /-}-$scheme-$step.png"
    for _ in $(seq 15); do
        sleep 1
        picture_screen "$picture" || continue
        # The heading's text must be there: without the window, a desktop's background could
        # pass for a dark one.
        [ "$(contrast_of "$picture" "$heading_part")" -ge 100 ] || { seen=absent; continue; }
        title=$(lightness "$picture" "$title_part")
        body=$(lightness "$picture" "$body_part")
        entry=$(lightness "$picture" "$entry_part")
        seen=mixed
        if [ "$title" -lt 128 ] && [ "$body" -lt 128 ] && [ "$entry" -lt 128 ]; then
            seen=dark
        elif [ "$title" -ge 128 ] && [ "$body" -ge 128 ] && [ "$entry" -ge 128 ]; then
            seen=light
        fi
        [ "$seen" = "$scheme" ] && break
    done
    [ "$seen" != none ] || fail "$name: the desktop gave no picture of the screen"
    [ "$seen" != absent ] || fail "$name: the window is not on the screen ($picture)"
    local verdict=whole
    [ "$seen" = "$scheme" ] || verdict="kept $seen"
    [ "$seen" = mixed ] && verdict="NOT WHOLE"
    echo "$name, $scheme $step: title bar $title, body $body, entry $entry: $verdict"
    [ "$seen" != mixed ] || fail "$name: not wholly $scheme after switch $step ($picture)"
}

# The functions that a check's inner shell (its desktop's session) needs from here.
desktop_check_functions() {
    declare -f lightness contrast_of measure fail picture_screen
}
