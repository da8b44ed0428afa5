# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Debian's packages, as the scripts need them: the lists in scripts/packages/, one for each place
# that builds or tests (this system's builds, a build root), and apt to install what is missing.

# Runs a command as root: directly when the script runs as root, through sudo otherwise.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "This step needs root, and sudo is not here: $*" >&2
        exit 1
    fi
}

# The packages of the lists NAME... (scripts/packages/NAME.txt), each once, in order. A list holds
# package names separated by blanks, comments from # to the end of a line, and lines
# "include OTHER..." for the packages of other lists. A list that is not there stops the script,
# with its name and the list that names it.
package_list() {
    local listed
    listed=$(list_packages "" "$@")
    awk '!seen[$0]++' <<<"$listed"
}

# The packages of the lists NAME..., in order, with repeats; FROM is the list that includes them,
# if one does.
list_packages() {
    local from=$1 name line words
    shift
    for name; do
        local file=scripts/packages/$name.txt
        if [ ! -f "$file" ]; then
            echo "No package list \"$name\" ($file)${from:+, which the list $from includes}" >&2
            exit 1
        fi
        while IFS= read -r line; do
            read -ra words <<<"${line%%#*}"
            if [ "${words[0]:-}" = include ]; then
                list_packages "$name" "${words[@]:1}"
            elif [ ${#words[@]} -gt 0 ]; then
                printf '%s\n' "${words[@]}"
            fi
        done < "$file"
    done
}

# The packages that the lists NAME... hold, into the array named ARRAY: what a caller installs.
read_package_lists() {
    local -n into=$1
    shift
    local listed
    listed=$(package_list "$@")
    # shellcheck disable=SC2034 # the caller's array, through its name
    mapfile -t into <<<"$listed"
}

# Installs the packages given as arguments, those that are not installed yet.
ensure_packages() {
    if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
        echo "This script installs its tools with apt-get, which this system does not have." >&2
        echo "Install these packages (or their equivalents) by hand, then run it again: $*" >&2
        exit 1
    fi
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    # Two scripts installing at once would break each other's apt: the second waits.
    # shellcheck disable=SC2154 # the scripts' cache, which build-root.sh names
    with_lock "$cache/apt.lock" install_packages "${missing[@]}"
}

# Installs PACKAGE... with apt, after reading the archive's lists of packages.
install_packages() {
    local apt=(apt-get -q -o DPkg::Lock::Timeout=900)
    echo "Installing: $*"
    as_root "${apt[@]}" update
    # A name that Debian does not know stops here, by its name.
    local unknown=() package
    for package; do
        apt-cache show --no-all-versions -- "$package" >/dev/null 2>&1 || unknown+=("$package")
    done
    if [ ${#unknown[@]} -gt 0 ]; then
        echo "Debian, as apt here knows it, has no package named: ${unknown[*]}" \
            "(scripts/packages/ lists them)" >&2
        exit 1
    fi
    as_root env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y --no-install-recommends "$@"
}

# Installs what the lists NAME... hold and is not installed yet.
ensure_package_lists() {
    local packages
    read_package_lists packages "$@"
    ensure_packages "${packages[@]}"
}

# Node and npm, unless some other Node with its npm is already there.
ensure_node() {
    if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
        ensure_packages nodejs npm
    fi
}
