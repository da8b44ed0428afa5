# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The program's version, written once: in the top CMakeLists.txt's project(). Sourced by the
# scripts beside it.
project_version() {
    sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt | head -n 1
}
