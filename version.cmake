# SPDX-License-Identifier: MIT
# The program's version and the day it is released, each written here alone: the build names its
# files after the version and writes both into the AppStream file, the manual pages, the manifests
# and the installer, and the day into the changelogs' newest entries, which must be this version's
# (linkdiretto_require_release_notes, below). Included by CMakeLists.txt and by the build's
# scripts; the scripts of scripts/ ask for them with
#   cmake -DPRINT=version|release_date -P version.cmake
set(LINKDIRETTO_VERSION 1.0.0)
set(LINKDIRETTO_RELEASE_DATE 2026-12-18)

# The release day as the Debian changelogs write it (RFC 5322, at noon UTC), into
# LINKDIRETTO_RELEASE_DATE_RFC5322.
function(linkdiretto_rfc5322_date iso variable)
    if(NOT iso MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        message(FATAL_ERROR "The release date ${iso} is not written as YYYY-MM-DD")
    endif()
    set(year_written ${CMAKE_MATCH_1})
    set(day_written ${CMAKE_MATCH_3})
    math(EXPR year "${CMAKE_MATCH_1}")
    math(EXPR month "${CMAKE_MATCH_2}")
    math(EXPR day "${CMAKE_MATCH_3}")
    # Days since 1970-01-01, a Thursday (Howard Hinnant's days_from_civil).
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR year_of_era "${year} - ${era} * 400")
    math(EXPR shifted_month "(${month} + 9) % 12")
    math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era
        "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
    math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
    math(EXPR weekday "(${days} + 4) % 7")
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    list(GET weekdays ${weekday} weekday_name)
    math(EXPR month_index "${month} - 1")
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET months ${month_index} month_name)
    set(${variable}
        "${weekday_name}, ${day_written} ${month_name} ${year_written} 12:00:00 +0000" PARENT_SCOPE)
endfunction()
linkdiretto_rfc5322_date(${LINKDIRETTO_RELEASE_DATE} LINKDIRETTO_RELEASE_DATE_RFC5322)

# A version's release notes are the newest entry of each Debian changelog, which names the version
# it was written for; the build stops where the newest entry of CHANGELOG (a changelog.in) is for
# another version than this one, so that a new version never takes an older one's notes.
function(linkdiretto_require_release_notes changelog)
    file(STRINGS ${changelog} newest LIMIT_COUNT 1)
    if(NOT newest MATCHES "^[a-z-]+ \\(([^)]*)\\) ")
        message(FATAL_ERROR "${changelog} does not begin with an entry: \"PACKAGE (VERSION) ...\"")
    endif()
    if(NOT CMAKE_MATCH_1 STREQUAL LINKDIRETTO_VERSION)
        message(FATAL_ERROR "Version ${LINKDIRETTO_VERSION} has no release notes: the newest "
            "entry of ${changelog} is ${CMAKE_MATCH_1}'s. Write ${LINKDIRETTO_VERSION}'s entry "
            "on top of it (its version written out, its date @LINKDIRETTO_RELEASE_DATE_RFC5322@).")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED PRINT)
    string(TOUPPER "LINKDIRETTO_${PRINT}" asked)
    if(NOT DEFINED ${asked})
        message(FATAL_ERROR "version.cmake has no ${PRINT}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${${asked}}")
endif()
