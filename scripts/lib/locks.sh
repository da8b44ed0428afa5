# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Locks on what two entry points at once could break for each other: the cache and its roots, and
# a build folder. A second one waits for the first, and says what it waits for. Sourced by
# prelude.sh.

# Opens the lock file FILE (made if it is not there) on a new descriptor, stored in the variable
# named by VAR, and takes it, waiting while another run holds it.
take_lock() {
    local -n descriptor=$1
    local file=$2
    mkdir -p "$(dirname "$file")"
    exec {descriptor}>>"$file"
    if ! flock -n "$descriptor"; then
        echo "${0##*/}: waiting for $file, which another run holds" >&2
        flock "$descriptor"
    fi
}

# Runs COMMAND... holding the lock FILE, and lets it go after. (No "|| ..." after COMMAND here:
# that would turn off errexit inside it, and a failing step would go on. A failure ends the
# script, and with it the lock.)
with_lock() {
    local file=$1 lock
    shift
    take_lock lock "$file"
    "$@"
    local status=$?
    exec {lock}>&-
    return "$status"
}

# Holds the lock FILE until the script ends.
hold_lock() {
    local lock
    take_lock lock "$1"
}
