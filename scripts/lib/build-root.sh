# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# A Debian system of the scripts' own, made once with debootstrap (as Debian's own build tools
# make theirs) and kept in the cache, for a build that wants one Debian release whatever the host
# runs: there it gets that release's compilers and Qt. Sourced by prelude.sh, after apt.sh.

# The scripts' cache, which holds the build roots and Qt for Windows.
cache=${XDG_CACHE_HOME:-$HOME/.cache}/linkdiretto

# The Debian release this system runs, by its code name (bookworm, trixie), or nothing.
host_suite() {
    (. /etc/os-release && echo "${VERSION_CODENAME:-}")
}

# Debian's archive for SUITE, with its updates and its security updates, as apt's deb822 sources:
# TYPE is deb for the packages, deb-src for their sources.
debian_sources() {
    local type=$1 suite=$2
    cat <<EOF
Types: $type
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: $type
URIs: http://deb.debian.org/debian-security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
}

# Makes the build root ROOT of Debian SUITE (bookworm, trixie), unless it is there, with the
# packages of the lists named after them; what a changed list adds is installed into the existing
# root.
ensure_build_root() {
    local root=$1 suite=$2
    shift 2
    local packages
    read_package_lists packages "$@"
    mkdir -p "$cache"
    if [ ! -e "$root/.made" ]; then
        ensure_package_lists build-roots
        echo "Making a Debian $suite build root in $root"
        as_root rm -rf "$root.partial"
        as_root debootstrap --variant=minbase "$suite" "$root.partial" http://deb.debian.org/debian
        as_root rm -f "$root.partial/etc/apt/sources.list"
        debian_sources deb "$suite" |
            as_root tee "$root.partial/etc/apt/sources.list.d/debian.sources" >/dev/null
        as_root touch "$root.partial/.made"
        as_root mv "$root.partial" "$root"
    fi

    local wanted
    wanted=$(printf '%s\n' "${packages[@]}")
    if [ "$(cat "$root/.packages" 2>/dev/null)" != "$wanted" ]; then
        # Packages of another architecture (name:arm64) need that architecture added first.
        local architecture
        for architecture in $(printf '%s\n' "${packages[@]}" |
            sed -n 's/^[^:]*:\([a-z0-9]*\)$/\1/p' | sort -u); do
            as_root_in_build_root "$root" dpkg --add-architecture "$architecture"
        done
        as_root_in_build_root "$root" apt-get update -q
        as_root_in_build_root "$root" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -q --no-install-recommends "${packages[@]}"
        as_root_in_build_root "$root" apt-get clean
        printf '%s\n' "$wanted" | as_root tee "$root/.packages" >/dev/null
    fi

    # The calling user, known inside by name too, so that what the build writes is theirs.
    local user group
    user=$(getent passwd "$(id -u)")
    group=$(getent group "$(id -g)")
    grep -qxF "$user" "$root/etc/passwd" ||
        echo "$user" | as_root tee -a "$root/etc/passwd" >/dev/null
    grep -qxF "$group" "$root/etc/group" ||
        echo "$group" | as_root tee -a "$root/etc/group" >/dev/null
}

# Runs a command in the build root ROOT as USER (uid:gid), in the current folder, which is seen
# inside at the same path, as is the scripts' cache ($cache): what the command builds can be run
# outside by the same paths. The mounts live in a namespace of their own and end with the command.
# The command sees none of the caller's environment: it may start with NAME=VALUE words.
enter_build_root() {
    local root=$1 user=$2
    shift 2
    if ! mountpoint -q /; then
        echo "A build root needs a system whose / is a mount, as a machine's or a container's is;" \
            "this one looks like a plain chroot." >&2
        exit 1
    fi
    # shellcheck disable=SC2016 # the inner shell expands these, from its arguments
    as_root unshare --mount --propagation private -- /bin/sh -ec '
        root=$1 here=$2 cache=$3 user=$4
        shift 4
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        mkdir -p "$root$here" "$root$cache"
        mount --bind "$here" "$root$here"
        mount --bind "$cache" "$root$cache"
        cp /etc/resolv.conf "$root/etc/resolv.conf"
        exec chroot --userspec="$user" "$root" /usr/bin/env -i -C "$here" \
            PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/tmp LANG=C.UTF-8 TERM=dumb \
            XDG_CACHE_HOME="${cache%/*}" "$@"
    ' sh "$root" "$PWD" "$cache" "$user" "$@"
}

# Runs a command in the build root ROOT as its root: what installs its packages.
as_root_in_build_root() {
    local root=$1
    shift
    enter_build_root "$root" 0:0 "$@"
}

# Runs a command in the build root ROOT as the calling user, with the build's time, which the root
# cannot ask git for: how the scripts build in a root.
build_in_root() {
    local root=$1
    shift
    enter_build_root "$root" "$(id -u):$(id -g)" SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" "$@"
}

# The build roots in the cache, made or brought up to date with their lists of packages
# (scripts/packages/debian-12-root.txt, debian-13-root.txt), each named by a variable for the
# callers: debian_12_root, in which a release's Debian packages (amd64 and arm64), its page and its
# browser extension are built, and the arm64 tests run; debian_13_root, in which Qt and the program
# are cross-built for Windows.
ensure_debian_12_build_root() {
    debian_12_root=$cache/debian-12-build-root
    ensure_build_root "$debian_12_root" bookworm debian-12-root
}
ensure_debian_13_build_root() {
    debian_13_root=$cache/debian-13-build-root
    ensure_build_root "$debian_13_root" trixie debian-13-root
}
