# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# What every script of the project starts with: strict mode, the project's root as the current
# folder (so that every path a script names, and every path given to it, is from there), and the
# libraries beside this one: apt and the package lists, the reproducible build's environment, the
# version, locks, and the build and pristine roots with the scripts' cache; and the entry points'
# options.
set -euo pipefail
# A failure inside $(...) stops the script too.
shopt -s inherit_errexit
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
source scripts/lib/apt.sh
source scripts/lib/reproducible.sh
source scripts/lib/version.sh
source scripts/lib/locks.sh
source scripts/lib/build-root.sh

# Reads an entry point's options and arguments into the variables of the same names, which the
# caller has set to their defaults: read_options USAGE ALLOWED... -- "$@". An ALLOWED "name="
# takes --name VALUE; "name" takes the flag --name, which sets name=true (a dash in a name is an
# underscore in its variable's); "<name>" is an argument that must be given, "[name]" one that may
# be, in their order. --help prints the usage and exits 0; anything else prints it on stderr and
# exits 2.
read_options() {
    local usage=$1 allowed
    shift
    local -A takes_value=()
    local arguments=() required=0
    while [ "$1" != -- ]; do
        allowed=$1
        shift
        case "$allowed" in
            \<*\>) arguments+=("${allowed:1:-1}") required=${#arguments[@]} ;;
            \[*\]) arguments+=("${allowed:1:-1}") ;;
            *=) takes_value[${allowed%=}]=yes ;;
            *) takes_value[$allowed]=no ;;
        esac
    done
    shift
    local name given=0
    while [ $# -gt 0 ]; do
        if [ "$1" = --help ]; then
            echo "usage: $usage"
            exit 0
        fi
        name=${1#--}
        if [[ $1 != --* ]] && [ "$given" -lt ${#arguments[@]} ]; then
            printf -v "${arguments[given]}" '%s' "$1"
            given=$((given + 1))
            shift
            continue
        fi
        if [[ $1 != --* || -z ${takes_value[$name]:-} ]] ||
            { [ "${takes_value[$name]}" = yes ] && [ $# -lt 2 ]; }; then
            usage_error "$usage"
        fi
        if [ "${takes_value[$name]}" = yes ]; then
            printf -v "${name//-/_}" '%s' "$2"
            shift 2
        else
            printf -v "${name//-/_}" true
            shift
        fi
    done
    [ "$given" -ge "$required" ] || usage_error "$usage"
}

usage_error() {
    echo "usage: $1" >&2
    exit 2
}

# The folder DIR, made if need be, as a path from the project's root: a folder in this clone,
# which a build root sees too. Anything else stops the script.
folder_in_clone() {
    local folder
    mkdir -p "$1"
    folder=$(realpath --relative-base=. "$1")
    if [[ $folder == /* ]]; then
        echo "${0##*/}: $1 is not in this clone: a build root sees the clone alone" >&2
        exit 2
    fi
    echo "$folder"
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
