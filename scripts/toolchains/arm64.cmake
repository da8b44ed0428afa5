# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit Arm (arm64: a Raspberry Pi's Debian-based system, and other arm64
# computers) on Debian, with its cross compilers and its multiarch arm64 libraries
# (crossbuild-essential-arm64, qt6-base-dev:arm64 and the like).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(arm64_triplet aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${arm64_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${arm64_triplet}-g++)
# The arm64 pkg-config, or the build machine's PCRE2 and RE2 would be found and linked.
set(PKG_CONFIG_EXECUTABLE ${arm64_triplet}-pkg-config CACHE FILEPATH "pkg-config for arm64")

# Qt's tools (moc, rcc, uic) are the build machine's.
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
    OUTPUT_VARIABLE build_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${build_multiarch}/cmake)

# The tests run under qemu-user, which takes arm64's libraries from the system's own folders
# (multiarch), or from the cross compiler's own C library where no arm64 package is installed.
set(LINKDIRETTO_ARM64_LIBRARIES / CACHE PATH "Where qemu-user finds arm64's libraries")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${LINKDIRETTO_ARM64_LIBRARIES})
