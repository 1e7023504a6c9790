# What `cmake --install` and `cpack -G DEB` put where, laid out as Debian
# lays out a game: the programs in games/ under the prefix, a manual page
# each in section 6, the desktop entry, the icon at every usual size, the
# AppStream metainfo, and the copyright and changelog in the package's
# documentation folder. Included by the top CMakeLists.txt after the
# programs are defined.
include(GNUInstallDirs)

set(CRIB_INSTALL_GAMESDIR games CACHE STRING "Folder of the programs, under the prefix")
set(CRIB_HOMEPAGE "https://cribbage.invalid" CACHE STRING
  "Address the project is published at (the package, the metainfo and its screenshots in docs/)")
set(CRIB_APP_ID "invalid.cribbage.Cribbage" CACHE STRING "AppStream id, the reverse of a domain name")
set(CRIB_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(CRIB_STAGE ${CMAKE_BINARY_DIR}/packaging)

# The game, the driver that plays it from a script (for reproducing,
# picturing and checking a game) and the arena that measures the computer
# players. The table tools, the picture programs and the benchmarks serve
# the source tree and stay out.
install(TARGETS cribbage cribbage-headless cribbage-arena RUNTIME DESTINATION ${CRIB_INSTALL_GAMESDIR})

# Manual pages, made from the tables of options, compressed as Debian wants
# them (-n: no name or time stamp, so the same sources give the same bytes).
set(CRIB_MAN_PAGES)
foreach(page cribbage cribbage-headless cribbage-arena)
  add_custom_command(OUTPUT ${CRIB_STAGE}/${page}.6.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CRIB_STAGE}
    COMMAND gen_manpage ${CRIB_PACKAGING}/man/${page}.6.in ${CRIB_STAGE}/${page}.6 ${PROJECT_VERSION}
    COMMAND gzip -9nf ${CRIB_STAGE}/${page}.6
    DEPENDS gen_manpage ${CRIB_PACKAGING}/man/${page}.6.in
    COMMENT "Writing the manual page ${page}(6)")
  list(APPEND CRIB_MAN_PAGES ${CRIB_STAGE}/${page}.6.gz)
endforeach()
install(FILES ${CRIB_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The icon, the game's card back, drawn by the game's renderer at each size.
set(CRIB_ICON_SIZES 16 22 24 32 48 64 128 256)
set(CRIB_ICONS)
foreach(size ${CRIB_ICON_SIZES})
  set(icon ${CRIB_STAGE}/icons/${size}x${size}/cribbage.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CRIB_STAGE}/icons/${size}x${size}
    COMMAND gen_icon ${icon} ${size}
    DEPENDS gen_icon COMMENT "Drawing the icon at ${size}x${size}")
  list(APPEND CRIB_ICONS ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CRIB_VERSION ${PROJECT_VERSION})
configure_file(${CRIB_PACKAGING}/cribbage.metainfo.xml.in ${CRIB_STAGE}/${CRIB_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CRIB_STAGE}/${CRIB_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

add_custom_command(OUTPUT ${CRIB_STAGE}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CRIB_STAGE}
  COMMAND gzip -9nc ${CRIB_PACKAGING}/changelog > ${CRIB_STAGE}/changelog.gz
  DEPENDS ${CRIB_PACKAGING}/changelog COMMENT "Compressing the changelog")
install(FILES ${CRIB_PACKAGING}/copyright ${CRIB_STAGE}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_custom_target(packaging-files ALL DEPENDS ${CRIB_MAN_PAGES} ${CRIB_ICONS} ${CRIB_STAGE}/changelog.gz)

# The desktop entry starts the game by its full path: games/ is not on
# every user's PATH. The path is the prefix of this installation (/usr in
# the package), known only when installing.
install(CODE "
  file(READ \"${CRIB_PACKAGING}/cribbage.desktop\" entry)
  string(REPLACE \"Exec=cribbage\" \"Exec=\${CMAKE_INSTALL_PREFIX}/${CRIB_INSTALL_GAMESDIR}/cribbage\" entry \"\${entry}\")
  file(WRITE \"${CRIB_STAGE}/desktop/cribbage.desktop\" \"\${entry}\")
  file(INSTALL \"${CRIB_STAGE}/desktop/cribbage.desktop\"
    DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")")

# ---- the Debian package -------------------------------------------------
set(CPACK_PACKAGE_NAME cribbage)
set(CPACK_PACKAGE_VENDOR "The Cribbage Team")
set(CPACK_PACKAGE_CONTACT "The Cribbage Team <team@cribbage.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Two-hand cribbage against the computer")
set(CPACK_PACKAGE_DESCRIPTION
  "The classic two-hand card game, you against the computer, on a 640x480\n"
  "screen of 16 colours with an animated pegging board, played with the\n"
  "mouse or the keyboard alone. The computer gives hints, an expert opponent\n"
  "plays to win, and a game can be saved and restored at any prompt.\n"
  ".\n"
  "Also in the package: cribbage-headless, which plays the game from a\n"
  "script with no window, and cribbage-arena, which plays the computer\n"
  "players against each other.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL ${CRIB_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libpng16-16, libstdc++6, libgcc-s1, libc6")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The programs are stripped and their symbols go to a package of their own,
# cribbage-dbgsym_VERSION_ARCH.ddeb, found by the programs' build ids.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
