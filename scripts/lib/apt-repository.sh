# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# An apt repository that any static web host can serve, as Debian's own archive is laid out: one
# suite, "stable", with one component, "main", for amd64 and arm64 (the "all" packages in both),
# which installs on Debian 12 and 13 alike; its index signed with the maintainer's own GnuPG key.
# What scripts/apt-repository writes, for scripts/release and the checks. Sourced after
# prelude.sh.
#
#   REPOSITORY/
#     linkdiretto-archive-keyring.gpg  the public key, for /usr/share/keyrings/
#     linkdiretto.sources              apt's deb822 source, for /etc/apt/sources.list.d/
#     dists/stable/Release, InRelease (signed in line), Release.gpg (signed apart)
#     dists/stable/main/binary-ARCH/Packages
#     pool/main/L/PACKAGE/PACKAGE_VERSION_ARCH.deb
#
# Every byte comes from the packages, the key, the address and SOURCE_DATE_EPOCH alone: the index
# lists the packages in one order, the Release's date is the build's time, and the signatures
# are made at that time too (GnuPG's clock frozen there), with the key's own algorithm.

apt_suite=stable
apt_component=main
apt_architectures=(amd64 arm64)
apt_keyring=linkdiretto-archive-keyring.gpg
apt_sources=linkdiretto.sources

# Fails, naming the repository's writer, with MESSAGE.
apt_repository_error() {
    echo "scripts/apt-repository: $*" >&2
    exit 1
}

# The address ADDRESS where the repository is served, as apt's source names it: http or https,
# and nothing that could end its line in the source file or change what apt reads there.
checked_apt_address() {
    local address=$1
    [[ $address =~ ^https?://[A-Za-z0-9.-]+(:[0-9]+)?(/[A-Za-z0-9._~%/-]*)?$ ]] ||
        apt_repository_error "the address \"$address\" is not an http:// or https:// address" \
            "of letters, digits and . _ ~ % / -"
    echo "${address%/}"
}

# The pool's path for the package DEB: pool/main/L/PACKAGE/PACKAGE_VERSION_ARCH.deb, from what
# its control file says (the version without its epoch, as Debian names its files). A package
# whose name, version or architecture is not one that Debian allows, or not one of this
# repository's architectures, stops the writer.
pool_path_of() {
    local deb=$1 package version architecture
    package=$(dpkg-deb --field "$deb" Package) ||
        apt_repository_error "$deb is not a Debian package"
    version=$(dpkg-deb --field "$deb" Version)
    architecture=$(dpkg-deb --field "$deb" Architecture)
    [[ $package =~ ^[a-z0-9][a-z0-9.+-]+$ ]] ||
        apt_repository_error "$deb: \"$package\" is not a package name"
    [[ $version =~ ^([0-9]+:)?[0-9][A-Za-z0-9.+~-]*$ ]] ||
        apt_repository_error "$deb: \"$version\" is not a package version"
    [[ " ${apt_architectures[*]} all " == *" $architecture "* ]] ||
        apt_repository_error "$deb is for $architecture, not for ${apt_architectures[*]} or all"
    echo "pool/$apt_component/${package:0:1}/$package/${package}_${version#*:}_$architecture.deb"
}

# Copies the packages DEB... into REPOSITORY's pool. One package met twice (the same name,
# version and architecture) must be the same bytes both times: two builds that differ stop the
# writer, naming both.
fill_pool() {
    local repository=$1 deb path
    shift
    local -A came_from=()
    for deb; do
        path=$(pool_path_of "$deb")
        if [ -n "${came_from[$path]:-}" ]; then
            cmp -s "${came_from[$path]}" "$deb" ||
                apt_repository_error "two different packages would be $path:" \
                    "${came_from[$path]} and $deb"
            continue
        fi
        came_from[$path]=$deb
        install -D -m 644 "$deb" "$repository/$path"
    done
}

# The index of the pool's packages for ARCHITECTURE (and all), as apt reads it: each package's
# control fields, then where it is and what it holds; in the pool's order, by path.
packages_index() {
    local architecture=$1 path
    while IFS= read -r path; do
        case "$path" in
            *_"$architecture".deb | *_all.deb) ;;
            *) continue ;;
        esac
        dpkg-deb --field "$path" | sed '/^$/d'
        echo "Filename: $path"
        echo "Size: $(stat -c %s "$path")"
        echo "SHA256: $(sha256sum "$path" | cut -d' ' -f1)"
        echo
    done < <(find pool -name '*.deb' -type f | LC_ALL=C sort)
}

# The suite's Release file: what it is, its date (the build's time), and the checksum of each
# index.
release_file() {
    local index
    cat <<EOF
Origin: linkdiretto
Label: linkdiretto
Suite: $apt_suite
Codename: $apt_suite
Date: $(LC_ALL=C date -u -d "@$SOURCE_DATE_EPOCH" '+%a, %d %b %Y %H:%M:%S UTC')
Architectures: ${apt_architectures[*]}
Components: $apt_component
Description: Genera Direct Link Google Drive, for Debian 12 and 13
SHA256:
EOF
    while IFS= read -r index; do
        printf ' %s %16d %s\n' "$(sha256sum "dists/$apt_suite/$index" | cut -d' ' -f1)" \
            "$(stat -c %s "dists/$apt_suite/$index")" "$index"
    done < <(cd "dists/$apt_suite" && find . -name Packages -type f -printf '%P\n' | LC_ALL=C sort)
}

# The source file that a user copies into /etc/apt/sources.list.d/, for the repository served
# at ADDRESS.
sources_file() {
    cat <<EOF
Types: deb
URIs: $1
Suites: $apt_suite
Components: $apt_component
Signed-By: /usr/share/keyrings/$apt_keyring
EOF
}

# GnuPG's listing of the secret key KEY, in its colon format.
secret_key_listing() {
    gpg --batch --with-colons --fixed-list-mode --list-secret-keys "$1" 2>/dev/null
}

# The fingerprint of KEY, which must name one secret key of the caller's GnuPG, neither expired
# nor revoked (apt would refuse what it signs): the one key that signs and is exported.
signing_key_fingerprint() {
    local key=$1 listing
    listing=$(secret_key_listing "$key") ||
        apt_repository_error "your GnuPG holds no secret key \"$key\" to sign with"
    [ "$(grep -c '^sec:' <<<"$listing")" -eq 1 ] ||
        apt_repository_error "\"$key\" names more than one secret key: give its fingerprint"
    if awk -F: '$1 == "sec" && $2 ~ /[erd]/' <<<"$listing" | grep -q .; then
        apt_repository_error "the key \"$key\" is expired or revoked: apt refuses what it signs"
    fi
    awk -F: '$1 == "fpr" { print $10; exit }' <<<"$listing"
}

# The time at which the key FINGERPRINT signs: the build's, or, for a key made after it, the
# key's own newest part's (GnuPG signs nothing before its key was made); the time a signature
# carries is then the same for every run with that key.
signing_time() {
    local newest
    newest=$(secret_key_listing "$1" | awk -F: '$1 == "sec" || $1 == "ssb" { print $6 }' |
        sort -n | tail -n 1)
    if [ "$newest" -gt "$SOURCE_DATE_EPOCH" ]; then
        echo "scripts/apt-repository: the key was made after this build's time; it signs at" \
            "$(date -u -d "@$newest" '+%F %T') UTC, the time its newest part was made" >&2
        echo "$newest"
    else
        echo "$SOURCE_DATE_EPOCH"
    fi
}

# Signs the suite's Release with the key FINGERPRINT, at a time frozen as signing_time says:
# InRelease and Release.gpg, as apt takes either.
sign_release() {
    local key=$1 time
    time=$(signing_time "$key")
    local gpg=(gpg --batch --yes --quiet --local-user "$key" --digest-algo SHA512 --armor
        --faked-system-time "$time!")
    "${gpg[@]}" --clearsign --output "dists/$apt_suite/InRelease" "dists/$apt_suite/Release"
    "${gpg[@]}" --detach-sign --output "dists/$apt_suite/Release.gpg" "dists/$apt_suite/Release"
}

# Writes into the empty folder REPOSITORY the repository of the packages DEB..., served at
# ADDRESS, signed with the key KEY of the caller's GnuPG.
write_apt_repository() {
    local repository=$1 key=$2 address=$3 architecture
    shift 3
    address=$(checked_apt_address "$address")
    key=$(signing_key_fingerprint "$key")
    fill_pool "$repository" "$@"
    (
        cd "$repository" || exit
        for architecture in "${apt_architectures[@]}"; do
            mkdir -p "dists/$apt_suite/$apt_component/binary-$architecture"
            packages_index "$architecture" \
                > "dists/$apt_suite/$apt_component/binary-$architecture/Packages"
        done
        release_file > "dists/$apt_suite/Release"
        sign_release "$key"
        gpg --batch --export --export-options export-minimal "$key" > "$apt_keyring"
        [ -s "$apt_keyring" ] || apt_repository_error "GnuPG exported no public key for \"$key\""
        sources_file "$address" > "$apt_sources"
    )
}
