# SPDX-License-Identifier: MIT
# The version and the release date stand in version.cmake alone, and the build writes them into
# what it makes. This check reads what it made (the changelogs, gzipped or not, the AppStream
# file, the manual pages, the extension's manifest and its package's control file) and fails,
# naming each file that says another version or date.
#   cmake -DVERSION=… -DDATE=YYYY-MM-DD -DMADE=FILE[;FILE…] -P versions.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../version.cmake)
linkdiretto_rfc5322_date(${DATE} changelog_date)

# Where each kind of file that the build made says the version and the date: a regular expression
# for its name, then one for its text whose first group is the version, and one whose first group
# is the date, or none where it writes no date. A first match is a changelog's newest entry.
set(kinds
    "^changelog$" "^[a-z-]+ \\(([^)]*)\\)" "\n -- [^\n]*>  ([^\n]*)"
    "\\.metainfo\\.xml$" "<release version=\"([^\"]*)\""
        "<release version=\"[^\"]*\" date=\"([^\"]*)\""
    "\\.1$" "\n\\.TH [A-Z]+ 1 [^ ]* \"linkdiretto ([^\"]*)\"" "\n\\.TH [A-Z]+ 1 ([^ ]*)"
    "^manifest\\.json$" "\"version\": \"([^\"]*)\"" ""
    "^control$" "\nVersion: ([^\n]*)" "")

# What FILE says, into made_version and made_date (empty where it writes no date).
function(made_version_and_date file)
    get_filename_component(name ${file} NAME)
    if(name MATCHES "\\.gz$")
        execute_process(COMMAND gzip -dc ${file} OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX REPLACE "\\.gz$" "" name ${name})
    else()
        file(READ ${file} text)
    endif()
    set(remaining "${kinds}")
    while(remaining)
        list(POP_FRONT remaining name_regex version_regex date_regex)
        if(name MATCHES "${name_regex}")
            string(REGEX MATCH "${version_regex}" found "${text}")
            set(made_version "${CMAKE_MATCH_1}" PARENT_SCOPE)
            set(made_date "" PARENT_SCOPE)
            if(date_regex)
                string(REGEX MATCH "${date_regex}" found "${text}")
                set(made_date "${CMAKE_MATCH_1}" PARENT_SCOPE)
            endif()
            return()
        endif()
    endwhile()
    message(FATAL_ERROR "No version is known to stand in ${file}")
endfunction()

set(stale "")
foreach(file IN LISTS MADE)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "The build made no ${file}")
    endif()
    made_version_and_date(${file})
    if(NOT made_version STREQUAL VERSION)
        string(APPEND stale "\n  ${file}: version \"${made_version}\"")
    endif()
    if(NOT made_date STREQUAL "" AND NOT made_date STREQUAL DATE
            AND NOT made_date STREQUAL changelog_date)
        string(APPEND stale "\n  ${file}: date \"${made_date}\"")
    endif()
endforeach()
if(stale)
    message(FATAL_ERROR "version.cmake says version ${VERSION} of ${DATE}, but:${stale}")
endif()
list(LENGTH MADE count)
message(STATUS "${count} files made by the build say version ${VERSION} of ${DATE}")
