# SPDX-License-Identifier: MIT
# Puts the page together in OUTPUT: its files from SOURCE_DIR, with the interface's texts, the
# icons from ICONS_DIR, the
# WebAssembly MODULE embedded in a script, and a service worker whose store is named after
# VERSION and a digest of everything it keeps, so that each new build replaces the old one.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/page_files.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../packaging/json.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../texts/catalogue.cmake)
set(page_files ${LINKDIRETTO_PAGE_FILES})
set(icons ${LINKDIRETTO_PAGE_ICONS})

file(MAKE_DIRECTORY ${OUTPUT}/icons)
foreach(file IN LISTS LINKDIRETTO_PAGE_COPIED)
    file(COPY_FILE ${SOURCE_DIR}/${file} ${OUTPUT}/${file} ONLY_IF_DIFFERENT)
endforeach()
foreach(template IN LISTS LINKDIRETTO_PAGE_TEMPLATES)
    string(REPLACE ":" ";" template ${template})
    list(GET template 0 file)
    list(GET template 1 format)
    linkdiretto_configure_texts(${SOURCE_DIR}/${file}.in ${OUTPUT}/${file} ${format})
endforeach()
linkdiretto_write_texts_script(${OUTPUT}/texts.js)
foreach(icon IN LISTS icons)
    file(COPY_FILE ${ICONS_DIR}/${icon} ${OUTPUT}/icons/${icon} ONLY_IF_DIFFERENT)
endforeach()
linkdiretto_require_json(${OUTPUT}/manifest.webmanifest)

# A script rather than a fetch of the .wasm: a page opened as a file may run scripts beside it
# but may not fetch them.
execute_process(COMMAND base64 -w 0 ${MODULE} OUTPUT_VARIABLE module COMMAND_ERROR_IS_FATAL ANY)
file(CONFIGURE OUTPUT ${OUTPUT}/direct_link_module.js @ONLY CONTENT
"// SPDX-License-Identifier: MIT
// make_direct_url compiled to WebAssembly (direct_link_module.cpp and link/), as base64.
'use strict';
globalThis.direct_link_module = '@module@';
")

set(stored ${page_files} direct_link_module.js)
foreach(icon IN LISTS icons)
    list(APPEND stored icons/${icon})
endforeach()
set(contents "")
foreach(file IN LISTS stored)
    file(SHA256 ${OUTPUT}/${file} digest)
    string(APPEND contents "${digest} ${file}\n")
endforeach()
string(SHA256 digest "${contents}")
string(SUBSTRING ${digest} 0 16 digest)
set(STORE linkdiretto-${VERSION}-${digest})
# The page's folder itself is kept too: a visit to it gets index.html.
set(kept ./ ${stored})
list(TRANSFORM kept PREPEND "'")
list(TRANSFORM kept APPEND "'")
list(JOIN kept ", " FILES)
configure_file(${SOURCE_DIR}/service_worker.js.in ${OUTPUT}/service_worker.js @ONLY)
