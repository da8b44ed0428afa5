# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# What the checks of the Debian packages in a pristine root share (scripts/checks/apt-upgrade,
# piuparts): the packages they check, the folders that bring them, and running themselves in a
# pristine Debian root. Sourced after prelude.sh.

# The packages of a release that Debian users install.
released_packages=(linkdiretto webext-linkdiretto)

# The path of the package PACKAGE among the .deb files of FOLDER, which must hold one of it.
package_in() {
    local folder=$1 package=$2 found
    found=$(find "$folder" -maxdepth 1 -name "${package}_*.deb")
    [ "$(wc -w <<<"$found")" -eq 1 ] ||
        { echo "$check: $folder holds not one ${package}_*.deb but: ${found:-none}" >&2; exit 1; }
    echo "$found"
}

# A signing key for USER (an email address names it), made for the check in a GnuPG of its own
# ($work/gnupg), a day before the build's time, so that it signs at the build's time.
make_check_key() {
    # shellcheck disable=SC2154 # $work: the checks' library's
    export GNUPGHOME=$work/gnupg
    [ -d "$GNUPGHOME" ] || mkdir -m 700 "$GNUPGHOME"
    gpg --batch --quiet --passphrase '' --faked-system-time "$((SOURCE_DATE_EPOCH - 86400))!" \
        --quick-generate-key "$1" ed25519 sign never 2>/dev/null
}

# The check NAME, its options parsed from "$@": --root, and two folders of this clone, named by
# the options FIRST and SECOND (into the variables of those names, which the caller sets to ""),
# that each hold one of every released package. Outside, it runs itself with --inside in a
# pristine root of --root, with the two folders, and its logs (build/test-logs/NAME) come back to
# build/test-logs-RELEASE/NAME/.
# Inside, as that root's root user, it installs the packages of its list
# (scripts/packages/NAME.txt) and sources the checks' library; $logs is its folder of logs.
start_package_check() {
    local name=$1 first=$2 second=$3 root='' inside=false package folder
    shift 3
    check=$name
    local usage="scripts/checks/$name --root bookworm|trixie --$first DIR --$second DIR"
    read_options "$usage" root= "$first=" "$second=" inside -- "$@"
    if [ -z "${!first}" ] || [ -z "${!second}" ]; then usage_error "$usage"; fi
    folder=$(folder_in_clone "${!first}")
    printf -v "$first" '%s' "$folder"
    folder=$(folder_in_clone "${!second}")
    printf -v "$second" '%s' "$folder"
    for package in "${released_packages[@]}"; do
        package_in "${!first}" "$package" >/dev/null
        package_in "${!second}" "$package" >/dev/null
    done
    if ! $inside; then
        [ -n "$root" ] || usage_error "$usage"
        local suite
        suite=$(suite_code_name "$root")
        # shellcheck disable=SC2034 # what run_in_pristine_root (build-root.sh) reads
        pristine_root_brings=("${!first}" "${!second}") pristine_root_logs=$name
        run_in_pristine_root "$suite" "scripts/checks/$name" --inside \
            "--$first" "${!first}" "--$second" "${!second}"
        echo "$name: its logs in build/test-logs-$suite/$name/"
        exit 0
    fi
    start_check_inside_pristine_root "$name"
    logs=$PWD/build/test-logs/$name
    mkdir -p "$logs"
}
