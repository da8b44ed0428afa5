# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Qt for Windows as scripts/windows-qt builds it, and where it keeps it: what scripts/windows-qt
# and scripts/windows share.

# The version of Debian's Qt in the Debian 13 build root, from which Qt for Windows is built.
debian_13_qt_version() {
    # shellcheck disable=SC2016,SC2154 # dpkg-query's field; the root of build-root.sh
    build_in_root "$debian_13_root" dpkg-query -W -f='${Version}' qt6-base-dev
}

# Sets qt: the prefix in the cache of Qt built from the Debian 13 root's qt6-base-dev, at
# VERSION, named by Qt's version and a digest of how it is built; and what goes into that digest:
# qt_package_version, qt_version, qt_options and toolchain.
windows_qt_settings() {
    toolchain=$PWD/scripts/toolchains/mingw64.cmake
    qt_package_version=$1
    qt_version=${qt_package_version%%+*}

    # Only what the program and its tests use: Core, Gui, Widgets and Test, the Windows platform
    # and its styles, with Qt's own copies of zlib, libpng, FreeType, HarfBuzz and PCRE2. Debian's
    # source leaves out SQLite, wintab (tablets) and IAccessible2, so SQL and tablet events are
    # off. OpenGL is off too: the window draws with the raster engine. Qt's Windows platform
    # plugin still needs Direct2D's headers.
    qt_options=(
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
        -DFEATURE_sql=OFF -DFEATURE_tabletevent=OFF -DINPUT_opengl=no
        -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
        -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_jpeg=OFF
        -DFEATURE_zstd=OFF -DFEATURE_system_zlib=OFF
    )
    # Qt's build takes its time from its own source (SOURCE_DATE_EPOCH from the changelog of
    # Debian's package, as Debian's builds do), not from this program's last commit: the same Qt,
    # to the bit, whichever commit first built it. (The rule is part of the digest: caches built
    # before it had the commit's time in every library.)
    local build_time="SOURCE_DATE_EPOCH from qtbase/debian/changelog" digest
    digest=$({ printf '%s\n' "$qt_package_version" "$build_time" "${qt_options[@]}"
        cat "$toolchain"; } | sha256sum | cut -c1-12)
    # shellcheck disable=SC2034,SC2154 # for the callers; the cache of build-root.sh
    qt=$cache/qt-$qt_version-windows-x64-$digest
}
