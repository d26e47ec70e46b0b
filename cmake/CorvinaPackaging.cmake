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

# The manual pages (German, like the program), compressed the same way.
set(corvina_manpages corvina.1 corvina-cli.1 corvina-start.1)
set(corvina_manpages_gz)
foreach(page IN LISTS corvina_manpages)
    add_custom_command(
        OUTPUT man/${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory man
        COMMAND gzip -9 -n -c "${CMAKE_CURRENT_SOURCE_DIR}/data/linux/man/${page}" > man/${page}.gz
        DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/data/linux/man/${page}"
        COMMENT "Compressing the manual page ${page}")
    list(APPEND corvina_manpages_gz "${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz")
endforeach()
add_custom_target(corvina_manpages ALL DEPENDS ${corvina_manpages_gz})
install(FILES ${corvina_manpages_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/linux/doc/copyright "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvina)

set(CPACK_PACKAGE_NAME corvina)
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Amateur radio logbook for the Stay @ Home and Stay @ Safe awards")
# Debian wants the long description in lines of at most 80 characters.
# One string: set() with several strings would make a list and put ";"
# between the lines.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Corvina logs QSOs, imports ADIF files and evaluates the Stay @ Home and\n"
    "Stay @ Safe awards; corvina-cli does the import, evaluation, export and\n"
    "list without a window.")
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
