# SPDX-License-Identifier: GPL-3.0-or-later
# Installation and the Debian package (`cpack -G DEB` in the build folder).
#
# The menu entry starts `corvina-start`, which runs the program in the user's
# data folder (~/.local/share/Corvina, with the shipped prefix table placed
# there once), since the program keeps its files in its working directory
# unless a data directory has been set.
include(GNUInstallDirs)

install(TARGETS corvina corvina-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS data/linux/corvina-start DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/p.dat DESTINATION ${CMAKE_INSTALL_DATADIR}/corvina)
install(FILES data/icons/corvina.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES data/linux/de.velmora.corvina.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/linux/de.velmora.corvina.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# What Debian expects beside every package: the copyright and licences, and
# the changelog compressed without a time stamp, so the same tree gives the
# same package.
configure_file(data/linux/doc/changelog.in changelog @ONLY)
add_custom_command(
    OUTPUT changelog.gz
    COMMAND gzip -9 -n -c changelog > changelog.gz
    DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/changelog"
    COMMENT "Compressing the changelog")
add_custom_target(corvina_changelog ALL DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz")
install(FILES data/linux/doc/copyright "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvina)

set(CPACK_PACKAGE_NAME corvina)
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Amateur radio logbook for the Stay @ Home and Stay @ Safe awards")
set(CPACK_PACKAGE_DESCRIPTION
    "Corvina logs QSOs, imports ADIF files and evaluates the Stay @ Home and Stay @ Safe awards; "
    "corvina-cli does the import, evaluation, export and list without a window.")
set(CPACK_PACKAGE_CONTACT "Velmora Software <corvina@velmora-software.de>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.velmora-software.de/corvina/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, with the versions Debian's tools compute.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
