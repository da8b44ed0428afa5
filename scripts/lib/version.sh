# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The program's version, as version.cmake has it, where CMake reads it too. Sourced by the
# scripts beside it.
project_version() {
    cmake -DPRINT=version -P version.cmake
}
