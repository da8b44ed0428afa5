# SPDX-License-Identifier: MIT
# A version bump whose release notes are missing stops the build: the changelog CHANGELOG checked
# as the build checks it, for a version that it has no entry for.
#   cmake -DCHANGELOG=FILE -P release-notes.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../version.cmake)
set(LINKDIRETTO_VERSION 99.0.0)
linkdiretto_require_release_notes(${CHANGELOG})
