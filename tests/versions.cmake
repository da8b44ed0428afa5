# SPDX-License-Identifier: MIT
# The version stands in the top CMakeLists.txt alone; the build writes it into the manual pages,
# the packages, the extension's manifest and the installer. What a person writes for each release
# cannot be made from it: the newest entries of the two Debian changelogs and the AppStream file's
# newest release. This check fails, naming each file whose newest entry is of another version.
#   cmake -DSOURCE_DIR=… -DVERSION=… -P versions.cmake

# The first match of REGEX's first group in FILE (under SOURCE_DIR), into VARIABLE.
function(newest_version variable file regex)
    file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "${regex}")
    list(GET lines 0 line)
    string(REGEX MATCH "${regex}" found "${line}")
    set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

set(stale "")
foreach(entry
        "packaging/changelog.in|^linkdiretto \\(([^)]*)\\)"
        "extension/debian/changelog.in|^webext-linkdiretto \\(([^)]*)\\)"
        "desktop/it.linkdiretto.linkdiretto.metainfo.xml.in|<release version=\"([^\"]*)\"")
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 file)
    list(GET entry 1 regex)
    newest_version(found ${file} "${regex}")
    if(NOT found STREQUAL VERSION)
        string(APPEND stale "\n  ${file}: its newest entry is ${found}")
    endif()
endforeach()
if(stale)
    message(FATAL_ERROR "The version is ${VERSION} (CMakeLists.txt); give these files an entry "
        "for it:${stale}")
endif()
message(STATUS "Every changelog and the AppStream file's newest release are at ${VERSION}")
