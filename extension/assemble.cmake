# SPDX-License-Identifier: MIT
# Puts the extension together in OUTPUT, anew each time: the PAGE as web/ built it (its files and
# its module; not its web app manifest and service worker, which an extension's pages have no use
# for), the icons from ICONS_DIR, and from SOURCE_DIR the manifest, with VERSION and GECKO_ID, the
# menu items' scripts, the popup's own script, which index.html is given, and the Italian texts
# (from texts/).
cmake_minimum_required(VERSION 3.25)

include(${SOURCE_DIR}/../web/page_files.cmake)
include(${SOURCE_DIR}/../packaging/json.cmake)
include(${SOURCE_DIR}/../texts/catalogue.cmake)
set(page_files ${LINKDIRETTO_PAGE_FILES} direct_link_module.js)
list(REMOVE_ITEM page_files manifest.webmanifest)
# Those that index.html names, and the extension's own sizes.
set(icons it.linkdiretto.linkdiretto.svg it.linkdiretto.linkdiretto-192.png)
foreach(size 16 32 48 96 128)
    list(APPEND icons it.linkdiretto.linkdiretto-${size}.png)
endforeach()

file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT}/icons ${OUTPUT}/_locales/it)
list(REMOVE_ITEM page_files index.html)
foreach(file IN LISTS page_files)
    file(COPY_FILE ${PAGE}/${file} ${OUTPUT}/${file})
endforeach()

# The page, with the popup's script for the tab it was opened on.
file(READ ${PAGE}/index.html index)
set(page_script "<script src=\"page.js\"></script>\n")
string(FIND "${index}" "${page_script}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE}/index.html loads no page.js, after which the popup's script goes")
endif()
string(REPLACE "${page_script}"
    "${page_script}<script type=\"module\" src=\"active_tab.js\"></script>\n" index "${index}")
file(WRITE ${OUTPUT}/index.html "${index}")
foreach(icon IN LISTS icons)
    file(COPY_FILE ${ICONS_DIR}/${icon} ${OUTPUT}/icons/${icon})
endforeach()
foreach(script background.js carried_link.js active_tab.js)
    file(COPY_FILE ${SOURCE_DIR}/${script} ${OUTPUT}/${script})
endforeach()
linkdiretto_configure_texts(${SOURCE_DIR}/_locales/it/messages.json.in
    ${OUTPUT}/_locales/it/messages.json json)
configure_file(${SOURCE_DIR}/manifest.json.in ${OUTPUT}/manifest.json @ONLY)
foreach(json manifest.json _locales/it/messages.json)
    linkdiretto_require_json(${OUTPUT}/${json})
endforeach()
