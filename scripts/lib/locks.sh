# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Locks on what two entry points at once could break for each other: apt, the cache and its roots,
# a build folder. A second one waits for the first, and says what it waits for. An entry point
# that another one runs (scripts/release runs scripts/windows) takes no lock that its caller
# holds: the held ones are named in LINKDIRETTO_HELD_LOCKS, which the children inherit. Sourced by
# prelude.sh.

# Takes the lock FILE (made if it is not there), waiting while another run holds it, on a new
# descriptor stored in the variable named VAR; VAR is empty where this run holds FILE already.
take_lock() {
    local -n descriptor=$1
    local file
    file=$(realpath -m "$2")
    descriptor=
    [[ ":${LINKDIRETTO_HELD_LOCKS:-}:" == *":$file:"* ]] && return 0
    mkdir -p "$(dirname "$file")"
    exec {descriptor}>>"$file"
    if ! flock -n "$descriptor"; then
        echo "${0##*/}: waiting for $file, which another run holds" >&2
        flock "$descriptor"
    fi
    export LINKDIRETTO_HELD_LOCKS=${LINKDIRETTO_HELD_LOCKS:+$LINKDIRETTO_HELD_LOCKS:}$file
}

# Runs COMMAND... holding the lock FILE, and lets it go after. (No "|| ..." after COMMAND here:
# that would turn off errexit inside it, and a failing step would go on. A failure ends the
# script, and with it the lock.)
with_lock() {
    local file=$1 lock held=${LINKDIRETTO_HELD_LOCKS:-}
    shift
    take_lock lock "$file"
    "$@"
    local status=$?
    if [ -n "$lock" ]; then
        exec {lock}>&-
        LINKDIRETTO_HELD_LOCKS=$held
    fi
    return "$status"
}

# Holds the lock FILE until the script ends.
hold_lock() {
    local lock
    take_lock lock "$1"
}

# Holds the build folder DIR's lock (DIR.lock, beside it) until the script ends.
hold_build_folder() {
    hold_lock "${1%/}.lock"
}
