# SPDX-License-Identifier: MIT
# A JSON file that the build writes, read back as JSON: one that is not stops the build, naming
# the file and where it breaks, and is removed, so that nothing packs it.
function(linkdiretto_require_json file)
    file(READ ${file} json)
    string(JSON type ERROR_VARIABLE error TYPE "${json}")
    if(error)
        file(REMOVE ${file})
        message(FATAL_ERROR "${file} is not valid JSON: ${error}")
    endif()
endfunction()
