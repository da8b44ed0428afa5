# SPDX-License-Identifier: MIT
# Packs the EXTENSION folder twice, with the same bytes from every build of a commit (EPOCH, the
# build's SOURCE_DATE_EPOCH where it has one, for every time; modes that no umask reaches):
# - ZIP, for the browsers' stores: the folder's files, manifest.json at the top;
# - DEB, as Debian ships its browser extensions: the files in /usr/share/webext/linkdiretto, which
#   Debian's Chromium finds through /usr/share/chromium/extensions/ and Firefox through
#   /usr/share/mozilla/extensions/ under its own id, by the extension's GECKO_ID. It is staged in
#   STAGE, with its control file and changelog from SOURCE_DIR/debian, and COPYRIGHT.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../packaging/reproducible.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../texts/catalogue.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../version.cmake)
set(epoch "${EPOCH}")
set(firefox_id "{ec8030f7-c20a-464f-9b0e-13a3a9e97384}")

settle(${EXTENSION} "${epoch}")
# The files alone, manifest.json at the top.
reproducible_zip(${ZIP} ${EXTENSION} . -type f -printf "%P\\n")

set(package webext-linkdiretto)
set(webext usr/share/webext/linkdiretto)
set(doc ${STAGE}/usr/share/doc/${package})
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/DEBIAN ${STAGE}/usr/share/webext ${STAGE}/usr/share/chromium/extensions
    ${STAGE}/usr/share/mozilla/extensions/${firefox_id} ${doc})
file(COPY ${EXTENSION}/ DESTINATION ${STAGE}/${webext})
file(CREATE_LINK ../../webext/linkdiretto ${STAGE}/usr/share/chromium/extensions/linkdiretto
    SYMBOLIC)
file(CREATE_LINK ../../../webext/linkdiretto
    ${STAGE}/usr/share/mozilla/extensions/${firefox_id}/${GECKO_ID} SYMBOLIC)
file(COPY_FILE ${COPYRIGHT} ${doc}/copyright)
configure_file(${SOURCE_DIR}/debian/changelog.in ${STAGE}/changelog @ONLY)
run(gzip -9n ${STAGE}/changelog)
file(RENAME ${STAGE}/changelog.gz ${doc}/changelog.gz)

# What dpkg lists of the package: the checksums of its files, and its size installed, in KiB.
file(GLOB_RECURSE files RELATIVE ${STAGE} LIST_DIRECTORIES false ${STAGE}/usr/*)
list(SORT files)
set(md5sums "")
set(installed_size 0)
foreach(file IN LISTS files)
    if(IS_SYMLINK ${STAGE}/${file})
        math(EXPR installed_size "${installed_size} + 1")
        continue()
    endif()
    file(MD5 ${STAGE}/${file} md5)
    string(APPEND md5sums "${md5}  ${file}\n")
    file(SIZE ${STAGE}/${file} size)
    math(EXPR installed_size "${installed_size} + (${size} + 1023) / 1024")
endforeach()
file(GLOB_RECURSE folders RELATIVE ${STAGE} LIST_DIRECTORIES true ${STAGE}/usr/*)
foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${STAGE}/${folder} AND NOT IS_SYMLINK ${STAGE}/${folder})
        math(EXPR installed_size "${installed_size} + 1")
    endif()
endforeach()
file(WRITE ${STAGE}/DEBIAN/md5sums "${md5sums}")
set(INSTALLED_SIZE ${installed_size})
if(HOMEPAGE)
    set(HOMEPAGE "Homepage: ${HOMEPAGE}\n")
endif()
linkdiretto_configure_texts(${SOURCE_DIR}/debian/control.in ${STAGE}/DEBIAN/control deb822)

settle(${STAGE} "${epoch}")
file(REMOVE ${DEB})
# dpkg-deb takes the time of the package's own archive members from SOURCE_DATE_EPOCH too.
if(epoch STREQUAL "")
    run(dpkg-deb --root-owner-group -Zxz --build ${STAGE} ${DEB})
else()
    run(${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch}
        dpkg-deb --root-owner-group -Zxz --build ${STAGE} ${DEB})
endif()
