# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# A record of a build root, in the form of Debian's .buildinfo files: what was built there (the
# checksums of the artefacts), when (the build's time, SOURCE_DATE_EPOCH), and with what: every
# package installed in the root, each with its exact version. A rebuild in a root with the same
# packages gives the same bytes. Sourced by scripts/release and scripts/compare-roots, after
# prelude.sh.

# Every package installed in the build root ROOT, a line each: "name (= version)", with
# another architecture's packages as name:arch, sorted.
installed_packages() {
    local root=$1 native
    native=$(build_in_root "$root" dpkg --print-architecture)
    # shellcheck disable=SC2016 # dpkg-query's fields, not the shell's
    build_in_root "$root" dpkg-query -W \
        -f='${db:Status-Abbrev} ${Package} ${Architecture} ${Version}\n' |
        awk -v native="$native" '$1 == "ii" { name = $2
            if ($3 != native && $3 != "all") name = name ":" $3
            print name " (= " $4 ")" }' | LC_ALL=C sort
}

# Prints the record of the build root ROOT, for artefacts of ARCHITECTURES (as Debian names them:
# "amd64 arm64 all"), with the checksums of the files ARTEFACT....
buildinfo() {
    local root=$1 architectures=$2
    shift 2
    local installed
    installed=$(installed_packages "$root")
    echo "Format: 1.0"
    echo "Source: linkdiretto"
    echo "Architecture: $architectures"
    echo "Version: $(project_version)"
    echo "Checksums-Sha256:"
    local artefact
    for artefact; do
        echo " $(sha256sum < "$artefact" | cut -c1-64) $(stat -c %s "$artefact") ${artefact##*/}"
    done
    echo "Build-Origin: Debian"
    echo "Build-Architecture: $(build_in_root "$root" dpkg --print-architecture)"
    echo "Build-Date: $(LC_ALL=C date -u -R -d "@$SOURCE_DATE_EPOCH")"
    echo "Environment:"
    echo " LANG=C.UTF-8"
    echo " SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"
    echo " TZ=UTC"
    echo "Installed-Build-Depends:"
    sed 's/^/ /; $! s/$/,/' <<<"$installed"
}

# The packages of a record's Installed-Build-Depends, a line each, as installed_packages prints
# them.
recorded_packages() {
    awk '/^Installed-Build-Depends:/ { on = 1; next } on && /^ / { sub(/^ /, ""); sub(/,$/, "")
        print; next } { on = 0 }' "$1" | LC_ALL=C sort
}
