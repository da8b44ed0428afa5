# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Installs the Debian packages given as arguments, those that are not installed yet.
# Sourced by the scripts beside it, which use the lists of packages below.
# shellcheck disable=SC2034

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

    echo "Installing: ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "${missing[@]}"
}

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

# What building the program needs, and Qt's Italian texts for its menus.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-translations-l10n)
# What making the Debian package needs beyond the build: dpkg-buildflags, dpkg-shlibdeps and file,
# and git, which gives the package its time, the last commit's.
PACKAGE_PACKAGES=(dpkg-dev file git)
# What building the page needs: Clang's wasm32-wasi target, with its C library, C++ library and
# compiler runtime, the linker, and LLVM's archiver; and zip and dpkg-deb for the browser
# extension's packages.
WEB_PACKAGES=(cmake ninja-build clang lld llvm wasi-libc libc++-dev-wasm32 libclang-rt-dev-wasm32
    zip dpkg)
# What the native tests need beyond their libraries, wherever they run: an X server of their own
# with a font, the locales, the desktop and AppStream files' checkers, lintian, a session bus and
# the screen readers' tree (AT-SPI), and a tool that types.
TEST_PACKAGES=(xvfb xauth fonts-dejavu-core locales desktop-file-utils appstream lintian devscripts
    dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0 xdotool)
# What the page's tests need beyond its build and Node: the browsers, and a font for their text.
WEB_TEST_PACKAGES=(chromium firefox-esr fonts-dejavu-core)

# Node and npm, unless some other Node with its npm is already there.
ensure_node() {
    if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
        ensure_packages nodejs npm
    fi
}
# What cross-building for Windows needs beyond the build: the MinGW-w64 compilers (the POSIX
# threads ones), dpkg-source for Qt's source, GoogleTest's source for its tests, zip and NSIS.
WINDOWS_BUILD_PACKAGES=("${BUILD_PACKAGES[@]}" g++-mingw-w64-x86-64-posix dpkg-dev xz-utils zip nsis
    googletest)
# What running the Windows tests and checking the zip and the installer need: Wine on an X server
# of its own, and tools that type, click, copy, take screenshots and read strings.
WINDOWS_TEST_PACKAGES=(wine wine64 xvfb unzip xdotool xclip imagemagick procps binutils)
# What cross-building the program and its Debian package for arm64 needs: the cross compilers,
# Qt and pkg-config for arm64, and beyond the build dpkg's tools.
ARM64_BUILD_PACKAGES=(cmake ninja-build crossbuild-essential-arm64 pkgconf:arm64
    qt6-base-dev:arm64 qt6-translations-l10n dpkg-dev file)
# What its tests need: their libraries for arm64, qemu-user to run them (named as CMake's
# emulator, never registered with the kernel), the tools of the native tests, and a clipboard
# and screenshots for the packaged program's check.
ARM64_TEST_PACKAGES=(libgtest-dev:arm64 libbenchmark-dev:arm64 libpcre2-dev:arm64
    libre2-dev:arm64 qemu-user "${TEST_PACKAGES[@]}" git xclip imagemagick)
