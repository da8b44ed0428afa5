# SPDX-License-Identifier: MIT
# The interface's texts, each written once in catalogue.json, and what the build makes of them.
# Included by the build and by its scripts (cmake -P), which then have:
# - LINKDIRETTO_TEXT_KEYS, and LINKDIRETTO_TEXT_<key> for each: a text as the catalogue has it;
# - LINKDIRETTO_TEXTS_SOURCES: the files that a step made from the texts depends on;
# - linkdiretto_configure_texts(TEMPLATE OUTPUT FORMAT): configure_file(@ONLY), where @TEXT_<key>@
#   stands for a text, written as FORMAT needs it (LINKDIRETTO_TEXT_FORMATS, below);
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

# The formats a text is written in, each by its own rules:
#   plain    as it is (a text file);
#   html     text and attribute values of HTML, xml the same for XML: & < > " ', the tab and the
#            line breaks as references; XML holds no other control character;
#   json     a JSON string's inside, which JavaScript reads the same: \\ \" and every control
#            character escaped;
#   cpp      a C++ string literal's inside: \\ \" \n \r \t, other control characters in octal;
#   rc       a Windows resource script's string: "" for ", \\ \n \r \t;
#   nsis     an NSIS string in double quotes: $$ $\" $\n $\r $\t;
#   desktop  a desktop entry's string value: \\ \t \s for a leading space, on one line;
#   roff     a manual page's quoted macro argument: \e for \, \(dq for ", on one line;
#   deb822   a Debian control file's field, on one line;
#   regex    a whole line that is the text, as an extended regular expression (xdotool's --name).
# A text that a format cannot hold (a line break on one line, a control character in XML) stops
# the build, naming the text and the format.
set(LINKDIRETTO_TEXT_FORMATS plain html xml json cpp rc nsis desktop roff deb822 regex)

# TEXT with its line breaks and tabs as LEAD followed by n, r and t, into VARIABLE.
function(linkdiretto_escape_breaks variable lead text)
    string(REPLACE "\n" "${lead}n" text "${text}")
    string(REPLACE "\r" "${lead}r" text "${text}")
    string(REPLACE "\t" "${lead}t" text "${text}")
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# TEXT, the catalogue's text KEY (for a message), as FORMAT writes it, into VARIABLE.
function(linkdiretto_escape_text variable format text key)
    if(NOT format IN_LIST LINKDIRETTO_TEXT_FORMATS)
        message(FATAL_ERROR "No such format of the texts: ${format}")
    endif()
    set(one_line desktop roff deb822 regex)
    if(format IN_LIST one_line AND text MATCHES "[\r\n]")
        message(FATAL_ERROR "The text ${key} holds a line break, which ${format} holds on one "
            "line only: reword it in texts/catalogue.json")
    endif()
    # The control characters but the tab and the line breaks, one by one.
    set(controls "")
    foreach(code RANGE 1 31)
        if(NOT code EQUAL 9 AND NOT code EQUAL 10 AND NOT code EQUAL 13)
            string(ASCII ${code} control)
            string(FIND "${text}" "${control}" at)
            if(at GREATER -1)
                list(APPEND controls ${code})
            endif()
        endif()
    endforeach()
    if(controls AND NOT format MATCHES "^(plain|json|cpp)$")
        message(FATAL_ERROR "The text ${key} holds a control character (code ${controls}), "
            "which ${format} cannot hold: reword it in texts/catalogue.json")
    endif()
    if(format MATCHES "^(html|xml)$")
        string(REPLACE "&" "&amp;" text "${text}")
        string(REPLACE "<" "&lt;" text "${text}")
        string(REPLACE ">" "&gt;" text "${text}")
        string(REPLACE "\"" "&quot;" text "${text}")
        string(REPLACE "'" "&#39;" text "${text}")
        # As characters, which an attribute's value keeps (it would read them as spaces).
        string(REPLACE "\t" "&#9;" text "${text}")
        string(REPLACE "\n" "&#10;" text "${text}")
        string(REPLACE "\r" "&#13;" text "${text}")
    elseif(format MATCHES "^(json|cpp)$")
        string(REPLACE "\\" "\\\\" text "${text}")
        string(REPLACE "\"" "\\\"" text "${text}")
        linkdiretto_escape_breaks(text "\\" "${text}")
        foreach(code IN LISTS controls)
            string(ASCII ${code} control)
            if(format STREQUAL json)
                math(EXPR hex "${code}" OUTPUT_FORMAT HEXADECIMAL)
                string(REGEX REPLACE "^0x" "" hex ${hex})
                string(LENGTH ${hex} digits)
                if(digits EQUAL 1)
                    set(hex 0${hex})
                endif()
                string(REPLACE "${control}" "\\u00${hex}" text "${text}")
            else()
                math(EXPR high "${code} / 8")
                math(EXPR low "${code} % 8")
                string(REPLACE "${control}" "\\0${high}${low}" text "${text}")
            endif()
        endforeach()
    elseif(format STREQUAL rc)
        string(REPLACE "\\" "\\\\" text "${text}")
        string(REPLACE "\"" "\"\"" text "${text}")
        linkdiretto_escape_breaks(text "\\" "${text}")
    elseif(format STREQUAL nsis)
        string(REPLACE "$" "$$" text "${text}")
        string(REPLACE "\"" "$\\\"" text "${text}")
        linkdiretto_escape_breaks(text "$\\" "${text}")
    elseif(format STREQUAL desktop)
        string(REPLACE "\\" "\\\\" text "${text}")
        string(REPLACE "\t" "\\t" text "${text}")
        string(REGEX REPLACE "^ " "\\\\s" text "${text}")
    elseif(format STREQUAL roff)
        string(REPLACE "\\" "\\e" text "${text}")
        string(REPLACE "\"" "\\(dq" text "${text}")
    elseif(format STREQUAL regex)
        string(REGEX REPLACE "([][.*^$(){}?+|\\])" "\\\\\\1" text "${text}")
        set(text "^${text}$")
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
        linkdiretto_escape_text(TEXT_${key} ${format} "${LINKDIRETTO_TEXT_${key}}" ${key})
    endforeach()
    configure_file(${template} ${output} @ONLY)
endfunction()

# Every text on a line of its own, into VARIABLE: LINE with <key> and <text> (in double quotes,
# written as FORMAT, cpp or json for JavaScript) in place.
function(linkdiretto_text_lines variable format line)
    set(lines "")
    foreach(key IN LISTS LINKDIRETTO_TEXT_KEYS)
        linkdiretto_escape_text(text ${format} "${LINKDIRETTO_TEXT_${key}}" ${key})
        string(REPLACE "<key>" "${key}" filled "${line}")
        string(REPLACE "<text>" "\"${text}\"" filled "${filled}")
        string(APPEND lines "${filled}\n")
    endforeach()
    set(${variable} "${lines}" PARENT_SCOPE)
endfunction()

function(linkdiretto_write_texts_header output)
    linkdiretto_text_lines(constants cpp "inline constexpr char <key>[] = <text>;")
    file(CONFIGURE OUTPUT ${output} @ONLY CONTENT
"// SPDX-License-Identifier: MIT
// The interface's texts, in UTF-8, as texts/catalogue.json has them: made by the build.
#pragma once

namespace interface_text {
@constants@}  // namespace interface_text
")
endfunction()

function(linkdiretto_write_texts_script output)
    linkdiretto_text_lines(members json "    <key>: <text>,")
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
    linkdiretto_escape_text(text ${FORMAT} "${LINKDIRETTO_TEXT_${TEXT}}" ${TEXT})
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${text}")
endif()

# For the test of the formats: the text in the file TEXT_FILE, as FORMAT writes it, into the
# file OUTPUT, byte for byte.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED TEXT_FILE)
    file(READ ${TEXT_FILE} text)
    linkdiretto_escape_text(escaped ${FORMAT} "${text}" "in ${TEXT_FILE}")
    file(WRITE ${OUTPUT} "${escaped}")
endif()
