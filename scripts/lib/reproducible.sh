# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# What makes two builds of the same source give the same bytes, whatever the time, the user's
# umask, time zone or language: one time for every file time and date written, and file modes
# that the umask does not reach (packaging/reproducible.cmake does the same for what CMake packs).
# The time is SOURCE_DATE_EPOCH: the environment's where it holds one (as a rebuilder sets it,
# and as tests/same-package-twice does for copies with no git), the last commit's otherwise; the
# .buildinfo records it. Sourced by prelude.sh.

# The last commit's time: from git in a clone, or, in a source tarball made by git archive, from
# the file into which git wrote it (export-subst, in .gitattributes).
source_date_epoch() {
    local stamped
    stamped=$(grep -v '^#' packaging/source-date-epoch)
    if [[ $stamped =~ ^[0-9]+$ ]]; then
        echo "$stamped"
    elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git log -1 --format=%ct
    else
        echo "No time for the build: this is neither a git clone nor a source tarball" >&2
        exit 1
    fi
}

# The build's time, time zone and language, and the modes of the files it writes. A time from
# the environment that is not the last commit's is said, for it changes every time written.
reproducible_build_environment() {
    local commit=''
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
        SOURCE_DATE_EPOCH=$(source_date_epoch)
    elif commit=$(source_date_epoch 2>/dev/null) && [ "$commit" != "$SOURCE_DATE_EPOCH" ]; then
        echo "${0##*/}: the build's time is SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH, from the" \
            "environment, not the last commit's ($commit)" >&2
    fi
    export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
    umask 022
}
