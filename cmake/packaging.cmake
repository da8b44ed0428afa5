# `cpack -G DEB` in a build folder makes the Debian package.
set(CPACK_PACKAGE_NAME linkdiretto)
set(CPACK_PACKAGE_VENDOR "Gli sviluppatori di linkdiretto")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Trasforma un link di condivisione Google Drive in un link diretto")
set(CPACK_PACKAGE_DESCRIPTION
    "Un piccolo programma con finestra, in italiano: si incolla il link di condivisione di un file su Google Drive e si ottiene il link diretto allo stesso file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Gli sviluppatori di linkdiretto <linkdiretto@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (the fields' right-click menus) in Italian.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)

include(CPack)
