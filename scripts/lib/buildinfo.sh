# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# A record of a build root, in the form of Debian's .buildinfo files: what was built there (the
# checksums of the artefacts), when (the build's time, SOURCE_DATE_EPOCH), and with what: every
# package that the root's lists asked for, every package they need in turn, and the essential
# ones, each with its exact version. A rebuild in a root with the same packages gives the same
# bytes. Sourced by scripts/release, after prelude.sh.

# Prints the record of the build root ROOT, for artefacts of ARCHITECTURES (as Debian names them:
# "amd64 arm64 all"), with the checksums of the files ARTEFACT....
buildinfo() {
    local root=$1 architectures=$2
    shift 2
    in_root() { build_in_root "$root" "$@"; }
    local native installed closure
    native=$(in_root dpkg --print-architecture)
    # Each installed package by the name apt gives it: another architecture's as name:arch.
    # shellcheck disable=SC2016 # dpkg-query's fields, not the shell's
    installed=$(in_root dpkg-query -W -f='${Package} ${Architecture} ${Version} ${Essential}\n' |
        awk -v native="$native" '{ name = $1; if ($2 != native && $2 != "all") name = name ":" $2
            print name, $3, $4 }')
    local wanted
    mapfile -t wanted < <(cat "$root/.packages"; awk '$3 == "yes" { print $1 }' <<<"$installed")
    closure=$(in_root apt-cache depends --recurse --installed --no-recommends --no-suggests \
        --no-conflicts --no-breaks --no-replaces --no-enhances "${wanted[@]}" | grep -v '^ ' |
        LC_ALL=C sort -u)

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
    echo "Build-Architecture: $native"
    echo "Build-Date: $(LC_ALL=C date -u -R -d "@$SOURCE_DATE_EPOCH")"
    echo "Environment:"
    echo " LANG=C.UTF-8"
    echo " SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"
    echo " TZ=UTC"
    echo "Installed-Build-Depends:"
    awk 'NR == FNR { needed[$1] = 1; next } $1 in needed { print " " $1 " (= " $2 ")," }' \
        <(echo "$closure") <(echo "$installed") | LC_ALL=C sort | sed '$ s/,$//'
}
