# SPDX-License-Identifier: MIT
# linkdiretto.exe (EXE) carries its application manifest: Windows 10 and 11, per-monitor DPI
# awareness v2, common controls 6, and the user's own rights.
file(STRINGS ${EXE} manifest REGEX "supportedOS|dpiAwareness|Common-Controls|ExecutionLevel")
foreach(wanted "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" "PerMonitorV2"
        "Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"" "level=\"asInvoker\"")
    string(FIND "${manifest}" "${wanted}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "The manifest in ${EXE} lacks ${wanted}:\n${manifest}")
    endif()
endforeach()
