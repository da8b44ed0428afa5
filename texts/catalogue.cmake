# SPDX-License-Identifier: MIT
# The interface's texts, each written once in catalogue.json, and what the build makes of them.
# Included by the build and by its scripts (cmake -P), which then have:
# - LINKDIRETTO_TEXT_KEYS, and LINKDIRETTO_TEXT_<key> for each: a text as the catalogue has it;
# - LINKDIRETTO_TEXTS_SOURCES: the files that a step made from the texts depends on;
# - linkdiretto_configure_texts(TEMPLATE OUTPUT FORMAT): configure_file(@ONLY), where @TEXT_<key>@
#   stands for a text, written as FORMAT needs it: html (or xml), json, nsis, rc, regex, plain;
# - linkdiretto_write_texts_header(OUTPUT): the texts as C++ constants, interface_text::<key>;
# - linkdiretto_write_texts_script(OUTPUT): the texts as a script for the page, interface_texts.
# A person or a script asks for one text, as FORMAT writes it (plain unless told), with
#   cmake -DTEXT=<key> [-DFORMAT=<format>] -P texts/catalogue.cmake
cmake_minimum_required(VERSION 3.25)

set(LINKDIRETTO_TEXTS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/catalogue.json
    ${CMAKE_CURRENT_LIST_DIR}/catalogue.cmake)
file(READ ${CMAKE_CURRENT_LIST_DIR}/catalogue.json linkdiretto_catalogue)
string(JSON linkdiretto_text_count LENGTH "${linkdiretto_catalogue}")
set(LINKDIRETTO_TEXT_KEYS "")
math(EXPR linkdiretto_last_text "${linkdiretto_text_count} - 1")
foreach(index RANGE ${linkdiretto_last_text})
    string(JSON key MEMBER "${linkdiretto_catalogue}" ${index})
    string(JSON LINKDIRETTO_TEXT_${key} GET "${linkdiretto_catalogue}" ${key} text)
    list(APPEND LINKDIRETTO_TEXT_KEYS ${key})
endforeach()
if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LINKDIRETTO_TEXTS_SOURCES})
endif()

# TEXT as FORMAT writes it, into VARIABLE.
function(linkdiretto_escape_text variable format text)
    if(format STREQUAL "html" OR format STREQUAL "xml")
        string(REPLACE "&" "&amp;" text "${text}")
        string(REPLACE "<" "&lt;" text "${text}")
        string(REPLACE ">" "&gt;" text "${text}")
        string(REPLACE "\"" "&quot;" text "${text}")
    elseif(format STREQUAL "json")
        string(REPLACE "\\" "\\\\" text "${text}")
        string(REPLACE "\"" "\\\"" text "${text}")
    elseif(format STREQUAL "rc")
        string(REPLACE "\"" "\"\"" text "${text}")
    elseif(format STREQUAL "nsis")
        string(REPLACE "$" "$$" text "${text}")
        string(REPLACE "\"" "$\\\"" text "${text}")
    elseif(format STREQUAL "regex")
        # A whole line that is the text, as an extended regular expression (xdotool's --name).
        string(REGEX REPLACE "([][.*^$(){}?+|\\])" "\\\\\\1" text "${text}")
        set(text "^${text}$")
    elseif(NOT format STREQUAL "plain")
        message(FATAL_ERROR "No such format of the texts: ${format}")
    endif()
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

function(linkdiretto_configure_texts template output format)
    # configure_file would write a text that the catalogue lacks as nothing at all.
    file(STRINGS ${template} named REGEX "@TEXT_[a-z0-9_]+@")
    string(REGEX MATCHALL "@TEXT_[a-z0-9_]+@" named "${named}")
    foreach(name IN LISTS named)
        string(REGEX REPLACE "^@TEXT_(.*)@$" "\\1" key ${name})
        if(NOT key IN_LIST LINKDIRETTO_TEXT_KEYS)
            message(FATAL_ERROR "${template} names ${name}, which catalogue.json lacks")
        endif()
    endforeach()
    foreach(key IN LISTS LINKDIRETTO_TEXT_KEYS)
        linkdiretto_escape_text(TEXT_${key} ${format} "${LINKDIRETTO_TEXT_${key}}")
    endforeach()
    configure_file(${template} ${output} @ONLY)
endfunction()

# Every text on a line of its own, into VARIABLE: LINE with <key> and <text> (in double quotes,
# as C++ and JavaScript both write a string) in place.
function(linkdiretto_text_lines variable line)
    set(lines "")
    foreach(key IN LISTS LINKDIRETTO_TEXT_KEYS)
        linkdiretto_escape_text(text json "${LINKDIRETTO_TEXT_${key}}")
        string(REPLACE "<key>" "${key}" filled "${line}")
        string(REPLACE "<text>" "\"${text}\"" filled "${filled}")
        string(APPEND lines "${filled}\n")
    endforeach()
    set(${variable} "${lines}" PARENT_SCOPE)
endfunction()

function(linkdiretto_write_texts_header output)
    linkdiretto_text_lines(constants "inline constexpr char <key>[] = <text>;")
    file(CONFIGURE OUTPUT ${output} @ONLY CONTENT
"// SPDX-License-Identifier: MIT
// The interface's texts, in UTF-8, as texts/catalogue.json has them: made by the build.
#pragma once

namespace interface_text {
@constants@}  // namespace interface_text
")
endfunction()

function(linkdiretto_write_texts_script output)
    linkdiretto_text_lines(members "    <key>: <text>,")
    file(CONFIGURE OUTPUT ${output} @ONLY CONTENT
"// SPDX-License-Identifier: MIT
// The interface's texts, as texts/catalogue.json has them: made by the build.
'use strict';
globalThis.interface_texts = Object.freeze({
@members@});
")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED TEXT)
    if(NOT DEFINED LINKDIRETTO_TEXT_${TEXT})
        message(FATAL_ERROR "catalogue.json has no text ${TEXT}")
    endif()
    if(NOT DEFINED FORMAT)
        set(FORMAT plain)
    endif()
    linkdiretto_escape_text(text ${FORMAT} "${LINKDIRETTO_TEXT_${TEXT}}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${text}")
endif()
