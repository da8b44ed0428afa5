# SPDX-License-Identifier: MIT
# Who the Debian packages name as their maintainer, in their control files and changelogs.
if(LINKDIRETTO_MAINTAINER_EMAIL)
    set(LINKDIRETTO_PACKAGE_MAINTAINER
        "Gli sviluppatori di linkdiretto <${LINKDIRETTO_MAINTAINER_EMAIL}>")
else()
    # dpkg needs an address; until one is set, one that can never be delivered.
    set(LINKDIRETTO_PACKAGE_MAINTAINER
        "Gli sviluppatori di linkdiretto <unpublished@linkdiretto.invalid>")
endif()
