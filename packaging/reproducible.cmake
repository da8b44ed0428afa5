# SPDX-License-Identifier: MIT
# What makes a package that a build packs itself come out with the same bytes from every build of
# a commit: every mode as a umask of 022 leaves it, every time the commit's (EPOCH, the build's
# SOURCE_DATE_EPOCH where it has one), and a zip's entries in one order with no owner or extra
# times. Included by the scripts (cmake -P) that pack the extension and the Windows program.

function(run)
    execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Every mode under FOLDER as a umask of 022 leaves it, and every time EPOCH, if there is one.
function(settle folder epoch)
    run(chmod -R u=rwX,go=rX ${folder})
    if(NOT epoch STREQUAL "")
        run(find ${folder} -exec touch --no-dereference --date=@${epoch} {} +)
    endif()
endfunction()

# Packs into ZIP, in UTC, what find lists in the folder FROM when given the arguments that follow.
function(reproducible_zip zip from)
    file(REMOVE ${zip})
    execute_process(
        COMMAND find ${ARGN}
        COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C sort
        COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -q -X -@ ${zip}
        WORKING_DIRECTORY ${from}
        COMMAND_ERROR_IS_FATAL ANY)
endfunction()
