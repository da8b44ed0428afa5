# SPDX-License-Identifier: MIT
# Writes the AppStream file from its template, with the publishing settings that are set. Included
# by the build; the tests also run it with `cmake -P` to try other settings:
#   cmake -DTEMPLATE=… -DOUTPUT=… -DLINKDIRETTO_APP_ID=… [-DLINKDIRETTO_HOMEPAGE=…]
#         [-DLINKDIRETTO_MAINTAINER_EMAIL=…] -P metainfo.cmake
function(linkdiretto_write_metainfo template output)
    set(LINKDIRETTO_METAINFO_PUBLISHING "")
    if(LINKDIRETTO_HOMEPAGE)
        string(APPEND LINKDIRETTO_METAINFO_PUBLISHING
            "  <url type=\"homepage\">${LINKDIRETTO_HOMEPAGE}</url>\n")
    endif()
    if(LINKDIRETTO_MAINTAINER_EMAIL)
        string(APPEND LINKDIRETTO_METAINFO_PUBLISHING
            "  <update_contact>${LINKDIRETTO_MAINTAINER_EMAIL}</update_contact>\n")
    endif()
    linkdiretto_configure_texts(${template} ${output} xml)
endfunction()

# (The build has included these already.)
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    include(${CMAKE_CURRENT_LIST_DIR}/../texts/catalogue.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/../version.cmake)
    set(PROJECT_VERSION ${LINKDIRETTO_VERSION})
    linkdiretto_write_metainfo(${TEMPLATE} ${OUTPUT})
endif()
