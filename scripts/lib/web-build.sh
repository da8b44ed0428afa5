# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The build of the page and the extension that scripts/web and scripts/webext share. Sourced
# after prelude.sh.

# Configures the web preset's build in the folder BUILD, with the reproducible build's
# environment, for the page and the extension alone: their tests need Node and the browsers,
# which scripts/test brings.
configure_web_build() {
    hold_build_folder "$1"
    ensure_package_lists page
    reproducible_build_environment
    cmake --preset web -B "$1" -DLINKDIRETTO_BUILD_TESTS=OFF >/dev/null
}
