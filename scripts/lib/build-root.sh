# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Debian systems of the scripts' own, made with debootstrap and kept in the cache. A build root is
# made once (as Debian's own build tools make theirs), for a build that wants one Debian release
# whatever the host runs: there it gets that release's compilers and Qt. A pristine root (at the
# end) is a new one for each run, as a user's new machine is. Sourced by prelude.sh, after apt.sh.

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
    # One run at a time makes, updates or builds in a root.
    hold_lock "$root.lock"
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

# Pristine roots: a pristine Debian system, as a user's new machine is: debootstrap's minbase with
# git, this machine's apt configuration and nothing else, not even apt's package lists.
# scripts/test --root runs the tests in one, from a clone of the last commit, so that they prove
# what a user of that release meets, with its own Node, Qt and browsers. Each run gets a new root,
# unpacked from a tarball that the cache keeps for a few days; it only ever holds the root as
# debootstrap made it. What a run downloads with apt is kept, beside the tarball, for the next
# run: apt takes a kept package only where it is the one the archive names, byte for byte.

# A pristine root's tarball is made again after this many days, from Debian's archive of the day.
pristine_tarball_days=3

# The Debian release named SUITE: its code name, whatever the caller calls it.
suite_code_name() {
    case "$1" in
        bookworm | debian-12 | 12) echo bookworm ;;
        trixie | debian-13 | 13) echo trixie ;;
        *)
            echo "No such Debian release here: $1 (bookworm or trixie, or 12 or 13)" >&2
            exit 2
            ;;
    esac
}

# The Debian archive that this machine's apt uses, as debootstrap takes it.
host_debian_mirror() {
    local mirror
    mirror=$(apt-get --print-uris update 2>/dev/null |
        sed -n "s|^'\(.*\)/dists/[^/]*/InRelease'.*|\1|p" | grep -v -- '-security$' | head -n 1)
    echo "${mirror:-http://deb.debian.org/debian}"
}

# The files of this machine's apt configuration that no package of it wrote: its own settings.
host_apt_settings() {
    local file
    for file in /etc/apt/apt.conf.d/*; do
        [ -f "$file" ] && ! dpkg -S "$file" >/dev/null 2>&1 && echo "$file"
    done
    return 0
}

# This machine's apt sources, for SUITE in place of this machine's own release.
host_apt_sources() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
        /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && echo "$file"
    done
    return 0
}

# Gives the root ROOT of Debian SUITE this machine's apt configuration: its sources, with SUITE for
# this machine's release, the keyrings they name, and its own settings. Files that a package of
# the root wrote stay as they are, or dpkg would stop to ask about them later.
give_root_host_apt() {
    local root=$1 suite=$2 host file keyring
    host=$(host_suite)
    as_root rm -f "$root/etc/apt/sources.list" "$root"/etc/apt/sources.list.d/*
    while IFS= read -r file; do
        sed "s/\b$host\b/$suite/g" "$file" | as_root tee "$root$file" >/dev/null
        while IFS= read -r keyring; do
            [ -e "$root$keyring" ] || as_root install -D -m 644 "$keyring" "$root$keyring"
        done < <(sed -n 's/.*[Ss]igned-[Bb]y[:=] *\(\/[^] ]*\).*/\1/p' "$file")
    done < <(host_apt_sources)
    while IFS= read -r file; do
        [ -e "$root$file" ] || as_root install -m 644 "$file" "$root$file"
    done < <(host_apt_settings)
}

# Makes the tarball TARBALL of a pristine root of SUITE.
make_pristine_tarball() {
    local suite=$1 tarball=$2 root proxy
    root=$(mktemp -d "$cache/pristine-$suite.XXXXXX")
    echo "Making a pristine Debian $suite root, kept as $tarball"
    # debootstrap's downloads take a proxy from the environment alone.
    eval "$(apt-config shell proxy Acquire::http::Proxy)"
    as_root env ${proxy:+http_proxy="$proxy"} \
        debootstrap --variant=minbase --include=git "$suite" "$root" "$(host_debian_mirror)"
    give_root_host_apt "$root" "$suite"
    # A new machine has run no apt-get update, and keeps no downloads.
    as_root find "$root/var/lib/apt/lists" "$root/var/cache/apt" -type f -delete
    as_root tar --numeric-owner -C "$root" -cf "$tarball.partial" .
    as_root mv "$tarball.partial" "$tarball"
    as_root rm -rf --one-file-system "$root"
}

# The path of the pristine tarball of SUITE, made first where there is none or it is older than
# $pristine_tarball_days.
pristine_tarball() {
    local suite=$1
    local tarball=$cache/pristine-$suite.tar
    mkdir -p "$cache"
    if [ -z "$(find "$tarball" -mtime "-$pristine_tarball_days" 2>/dev/null)" ]; then
        ensure_package_lists build-roots >&2
        make_pristine_tarball "$suite" "$tarball" >&2
    fi
    echo "$tarball"
}

# Folders of this clone (paths from its root) that git does not hold and a run in a pristine root
# needs, what a build made here: copied into the root's clone at the same paths.
pristine_root_brings=()
# The one folder of the run's build/test-logs that comes back, where that is all a run writes
# there (a check): it replaces that folder of build/test-logs-SUITE alone, and the other
# checks' logs stay beside it. Otherwise the whole of build/test-logs-SUITE is replaced.
pristine_root_logs=''

# Runs COMMAND... in a new pristine root of SUITE, as a new root shell there, in a clone of this
# repository's last commit at /root/linkdiretto, with the folders of pristine_root_brings. The run
# is PID 1 of namespaces of its own: its mounts and every process it starts end with it, even when
# it is killed. What it wrote under the clone's build/test-logs is copied to build/test-logs-SUITE
# here; the root is then removed.
run_in_pristine_root() {
    local suite=$1
    shift
    local tarball root archives status=0
    with_lock "$cache/pristine-$suite.lock" pristine_tarball "$suite" >/dev/null
    tarball=$cache/pristine-$suite.tar
    remove_stale_pristine_roots
    # The root's lock, held while the root is in use, and taken before the root is there: a root
    # whose lock is free was left by a run that was killed.
    root=$(mktemp "$cache/root-$suite.XXXXXX.lock")
    root=${root%.lock}
    hold_lock "$root.lock"
    mkdir "$root"
    archives=$cache/apt-archives-$suite
    mkdir -p "$archives"
    as_root tar --numeric-owner -C "$root" -xf "$tarball"
    with_lock "$archives.lock" as_root cp -al "$archives/." "$root/var/cache/apt/archives/"
    # As root, who may not own this clone: git asks that it be named safe.
    as_root git -c safe.directory="$(realpath .)" clone -q --no-local --no-hardlinks . \
        "$root/root/linkdiretto"
    local folder
    for folder in "${pristine_root_brings[@]}"; do
        as_root mkdir -p "$root/root/linkdiretto/$(dirname "$folder")"
        as_root cp -a "$folder" "$root/root/linkdiretto/$folder"
    done
    as_root cp /etc/resolv.conf /etc/hosts "$root/etc/"
    # A new root shell's environment, and CI's verdict on what cannot run.
    local environment=(HOME=/root USER=root LOGNAME=root SHELL=/bin/bash
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
    [ -n "${CI:-}" ] && environment+=(CI="$CI")
    # npm reaches its registry with this machine's trust.
    if [ -n "${NODE_EXTRA_CA_CERTS:-}" ]; then
        as_root install -m 644 "$NODE_EXTRA_CA_CERTS" "$root/etc/host-ca-certificates.crt"
        environment+=(NODE_EXTRA_CA_CERTS=/etc/host-ca-certificates.crt)
    fi
    echo "Running in a pristine Debian $suite root ($root), in a clone of" \
        "$(git rev-parse --short HEAD): $*"
    [ -z "$(git status --porcelain --untracked-files=no)" ] ||
        echo "(This clone's uncommitted changes are not in it.)"
    # shellcheck disable=SC2016 # the inner shell expands these, from its arguments
    as_root setpriv --pdeathsig KILL unshare --mount --propagation private --pid --fork \
        --kill-child --mount-proc -- /bin/sh -ec '
        root=$1
        shift
        mount --bind "$root" "$root"
        mount -t proc proc "$root/proc"
        mount -t sysfs sysfs "$root/sys"
        mount --bind /dev "$root/dev"
        mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
        mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx"
        mount -t tmpfs tmpfs "$root/dev/shm"
        mount -t tmpfs tmpfs "$root/tmp"
        exec chroot "$root" /usr/bin/env -i -C /root/linkdiretto "$@" </dev/null
    ' sh "$root" "${environment[@]}" "$@" || status=$?
    # What apt downloaded, for the next run.
    with_lock "$archives.lock" as_root cp -al -n "$root/var/cache/apt/archives/." "$archives/"
    as_root rm -rf "$archives/partial" "$archives/lock"
    local logs=$root/root/linkdiretto/build/test-logs${pristine_root_logs:+/$pristine_root_logs}
    local copied=build/test-logs-$suite${pristine_root_logs:+/$pristine_root_logs}
    if [ -d "$logs" ]; then
        rm -rf "$copied"
        mkdir -p "$copied"
        # The caller's own, as they would be had the caller written them.
        as_root tar -C "$logs" -cf - . | tar -C "$copied" --no-same-owner -xf -
    fi
    as_root rm -rf --one-file-system "$root"
    rm -f "$root.lock"
    return "$status"
}

# A check NAME that runs itself in a pristine root, once inside (scripts/checks/NAME --inside):
# it stops unless it is that root's root user, installs the packages of its list
# (scripts/packages/NAME.txt), and sources the checks' library, whose globals are the caller's.
start_check_inside_pristine_root() {
    local name=$1
    if [ "$(id -u)" -ne 0 ] || [ ! -f /etc/debian_version ]; then
        echo "$name: --inside is for the pristine root, as its root user" >&2
        exit 2
    fi
    ensure_package_lists "$name"
    # shellcheck source=scripts/lib/checks.sh
    source scripts/lib/checks.sh
}

# Removes the pristine roots that killed runs left in the cache: those whose lock nobody holds.
remove_stale_pristine_roots() {
    local root
    for root in "$cache"/root-*.??????; do
        [ -d "$root" ] || continue
        if flock -n "$root.lock" true; then
            echo "Removing $root, which a run that was stopped left"
            as_root rm -rf --one-file-system "$root"
            rm -f "$root.lock"
        fi
    done
}
