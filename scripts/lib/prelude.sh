# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# What every script of the project starts with: strict mode, the project's root as the current
# folder (so that every path a script names, and every path given to it, is from there), and the
# libraries beside this one: apt and the package lists, the reproducible build's environment, the
# version, locks, the build roots with the scripts' cache, and pristine roots; and the entry
# points' options.
set -euo pipefail
# A failure inside $(...) stops the script too.
shopt -s inherit_errexit
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
source scripts/lib/apt.sh
source scripts/lib/reproducible.sh
source scripts/lib/version.sh
source scripts/lib/locks.sh
source scripts/lib/build-root.sh
source scripts/lib/pristine-root.sh

# Reads an entry point's options into the variables of the same names, which the caller has set
# to their defaults: read_options USAGE ALLOWED... -- "$@". An ALLOWED "name=" takes --name VALUE;
# an ALLOWED "name" takes the flag --name, which sets name=true. Anything else prints the usage
# and exits 2.
read_options() {
    local usage=$1 allowed
    shift
    local -A takes_value=()
    while [ "$1" != -- ]; do
        allowed=$1
        shift
        if [[ $allowed == *= ]]; then
            takes_value[${allowed%=}]=yes
        else
            takes_value[$allowed]=no
        fi
    done
    shift
    local name
    while [ $# -gt 0 ]; do
        name=${1#--}
        if [[ $1 != --* || -z ${takes_value[$name]:-} ]] ||
            { [ "${takes_value[$name]}" = yes ] && [ $# -lt 2 ]; }; then
            echo "usage: $usage" >&2
            exit 2
        fi
        if [ "${takes_value[$name]}" = yes ]; then
            printf -v "$name" '%s' "$2"
            shift 2
        else
            printf -v "$name" true
            shift
        fi
    done
}

# Copies FILE... into the folder DIR, unless they are in it already.
copy_into() {
    local folder=$1 file
    shift
    mkdir -p "$folder"
    for file; do
        [ "$(realpath "$(dirname "$file")")" = "$(realpath "$folder")" ] || cp "$file" "$folder/"
    done
}

# Prints the paths of FILE..., once each is there: what an entry point made, for its caller. A
# file that is not there stops the script, with its name.
made() {
    local file
    for file; do
        [ -f "$file" ] || { echo "${0##*/}: did not make $file" >&2; exit 1; }
        realpath "$file"
    done
}
