# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# What the checks of built artefacts share (scripts/checks/): failing by name, a work folder that
# goes when the check ends, a private X server and Wine, screenshots, lintian's verdict, and the
# keys of one conversion as a user presses them (they need xdotool and xclip). Sourced after
# prelude.sh.

# The check's name, for its messages.
check=${0##*/}

fail() {
    echo "$check: FAIL: $*" >&2
    exit 1
}

# A folder of the check's own, $work, removed when the check ends, as is everything that
# at_end CMD... registers (run in reverse order, each allowed to fail).
work=$(mktemp -d)
ending=("rm -rf '$work'")
at_end() {
    ending=("$*" "${ending[@]}")
}
run_ending() {
    local command
    for command in "${ending[@]}"; do
        eval "$command" 2>/dev/null || true
    done
}
trap run_ending EXIT

# FILE, which must be there: a check that finds nothing to check fails at once.
checked_file() {
    [ -f "$1" ] || fail "no ${2:-file} $1 to check${3:+: $3}"
    realpath "$1"
}

# A check that drives windows runs on an X server of its own: tests/run-in-xvfb, which starts
# it, runs the check.
need_private_xvfb() {
    [ "${PRIVATE_XVFB:-}" = 1 ] || fail "run it under tests/run-in-xvfb, on an X server of its own"
}

# The Windows zip ZIP unpacked into the work folder, and the path of its program.
unpacked_windows_program() {
    local program
    (cd "$work" && unzip -q "$1")
    program=$(find "$work" -name linkdiretto.exe)
    [ -n "$program" ] || fail "no linkdiretto.exe in $1"
    echo "$program"
}

# A fresh Wine in PREFIX, with nothing from outside (no other libraries, plugins or Qt settings),
# ended when the check ends.
start_private_wine() {
    need_private_xvfb
    unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM QT_QPA_PLATFORM_PLUGIN_PATH
    export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    at_end wineserver -k
    wineboot --init >/dev/null 2>&1
}

# A Windows folder (%NAME%) of the check's Wine, as a path here.
wine_folder() {
    winepath -u "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')" 2>/dev/null
}

# The entries of the installed apps (the Uninstall key of the current user), as Wine's reg lists
# them: each key, then each value as four spaces, its name, its type and its data, four apart.
wine_installed_apps() {
    { wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null ||
        true; } | tr -d '\r'
}

# Every file of the Wine's drive C but the temporary ones, and the entries of the installed apps.
# The folder and the key that hold those (%LOCALAPPDATA%\Programs, ...\Uninstall) are Windows'
# own, which an install may have made, and stay.
wine_snapshot() {
    (cd "$WINEPREFIX/drive_c" && find . -path '*/Temp' -prune -o -print | LC_ALL=C sort) |
        grep -v '/AppData/Local/Programs$'
    wine_installed_apps | grep -v '\\Uninstall$\|^reg: \|^$' || true
}

# Waits up to SECONDS for the process PID to end, and fails, naming WHAT, if it does not.
wait_for_exit() {
    timeout "$2" tail --pid="$1" -f /dev/null || fail "$3 still runs $2 s later"
}

# Waits up to SECONDS for every Windows process of this check's own Wine to end (its wineserver
# goes with the last one), and fails, naming WHAT, if they do not.
wait_for_wine_to_end() {
    timeout "$1" wineserver -w || fail "$2 still runs $1 s later"
}

# The window WINDOW, pictured into FOLDER/NAME.
screenshot() {
    # xdotool sets SCREEN and WINDOW too, unused here: local, so that they stay in here.
    # shellcheck disable=SC2034
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    mkdir -p "$2"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2/$3"
}

# One of the interface's texts, as texts/catalogue.json has it, or as FORMAT writes it.
interface_text() {
    cmake -DTEXT="$1" -DFORMAT="${2:-plain}" -P texts/catalogue.cmake
}

# The program's window's name, as a regular expression of xdotool's that matches it alone.
# shellcheck disable=SC2034 # the callers'
PROGRAM_WINDOW=$(interface_text title regex)

# Waits up to a minute for a window named NAME (a regular expression of xdotool's) and prints
# its id.
wait_for_window() {
    local window=
    for _ in $(seq 1 120); do
        window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) &&
            [ -n "$window" ] && break
        sleep 0.5
    done
    [ -n "$window" ] || fail "no window \"$1\" appeared"
    echo "$window"
}

# lintian --pedantic on the package DEB, shown for the record: a tag of an error or a warning
# fails the check unless it is one of ALLOWED....
lintian_clean() {
    local deb=$1 output tag
    shift
    output=$(lintian --fail-on none --pedantic --info "$deb" 2>&1) ||
        { echo "$output"; fail "lintian did not run"; }
    echo "$output"
    while read -r tag; do
        [ -z "$tag" ] && continue
        printf '%s\n' "$@" | grep -qxF "$tag" ||
            fail "lintian reports $tag; allowed: ${*:-nothing}"
    done < <(grep -E '^[EW]: ' <<<"$output" | awk '{print $3}')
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
