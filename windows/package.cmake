# SPDX-License-Identifier: MIT
# Packs the Windows program of the build BUILD_DIR twice, into OUTPUT_DIR, with the same bytes from
# every build of a commit (EPOCH: see packaging/reproducible.cmake):
# - NAME.zip: what `cmake --install --strip` puts into the folder NAME, which the zip holds;
# - NAME-setup.exe: the installer (INSTALLER, by MAKENSIS), of the same files, with the icon
#   ICON, for the program's VERSION. What it installs and removes is written here, from the folder,
#   into installer-files.nsh.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../packaging/reproducible.cmake)

set(folder ${OUTPUT_DIR}/${NAME})
file(REMOVE_RECURSE ${folder})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${folder} --strip)
settle(${folder} "${EPOCH}")
# The folder too, and each folder in it, as entries of their own.
reproducible_zip(${OUTPUT_DIR}/${NAME}.zip ${OUTPUT_DIR} ${NAME})

# A path in the folder as the installer names it, under $INSTDIR.
function(installed path out)
    string(REPLACE "/" "\\" path "${path}")
    if(path STREQUAL "")
        set(${out} "$INSTDIR" PARENT_SCOPE)
    else()
        set(${out} "$INSTDIR\\${path}" PARENT_SCOPE)
    endif()
endfunction()

# install_files: each file, folder by folder; remove_files: each file, then the folders, the
# deepest first; SIZE_KB: what the files take.
file(GLOB_RECURSE files RELATIVE ${folder} LIST_DIRECTORIES false ${folder}/*)
list(SORT files)
file(GLOB_RECURSE entries RELATIVE ${folder} LIST_DIRECTORIES true ${folder}/*)
set(folders "")
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${folder}/${entry})
        list(APPEND folders ${entry})
    endif()
endforeach()
list(SORT folders ORDER DESCENDING)

set(install "!macro install_files\n")
set(remove "!macro remove_files\n")
set(current "none")  # no folder yet
set(bytes 0)
foreach(file IN LISTS files)
    get_filename_component(dir ${file} DIRECTORY)
    if(NOT "${dir}" STREQUAL "${current}")
        installed("${dir}" path)
        string(APPEND install "    SetOutPath \"${path}\"\n")
        set(current "${dir}")
    endif()
    string(APPEND install "    File \"${folder}/${file}\"\n")
    installed("${file}" path)
    string(APPEND remove "    Delete \"${path}\"\n")
    file(SIZE ${folder}/${file} size)
    math(EXPR bytes "${bytes} + ${size}")
endforeach()
foreach(dir IN LISTS folders)
    installed("${dir}" path)
    string(APPEND remove "    RMDir \"${path}\"\n")
endforeach()
math(EXPR size_kb "(${bytes} + 1023) / 1024")
file(WRITE ${OUTPUT_DIR}/installer-files.nsh
    "${install}!macroend\n${remove}!macroend\n!define SIZE_KB ${size_kb}\n")

run(${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${EPOCH} ${MAKENSIS} -V2 -DVERSION=${VERSION}
    -DFILES=${OUTPUT_DIR}/installer-files.nsh -DICON=${ICON} -DOUTFILE=${OUTPUT_DIR}/${NAME}-setup.exe
    ${INSTALLER})
