# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The build of the page and the extension that scripts/web and scripts/webext share. Sourced
# after prelude.sh.

# The start of scripts/NAME [--build DIR] [--out DIR], given its arguments: the options read into
# $build and $out (build/NAME, and its build/, unless told), the build configured in $build, and
# the --out folder made.
start_web_build() {
    local name=$1
    shift
    build='' out=build/$name
    read_options "scripts/$name [--build DIR] [--out DIR]" build= out= -- "$@"
    build=${build:-$out/build}
    configure_web_build "$build"
    mkdir -p "$out"
}

# Configures the web preset's build in the folder BUILD, with the reproducible build's
# environment, for the page and the extension alone: their tests need Node and the browsers,
# which scripts/test brings.
configure_web_build() {
    hold_build_folder "$1"
    ensure_package_lists page
    reproducible_build_environment
    cmake --preset web -B "$1" -DLINKDIRETTO_BUILD_TESTS=OFF >/dev/null
}
