# Installation: the game folder (executables beside their content, as the game expects)
# under lib/lanternvale, a launcher in bin, and what a Linux desktop looks for: the desktop
# entry, icons, AppStream metadata and the man page.
include(GNUInstallDirs)
set(LV_APP_ID games.lanternhollow.Lanternvale)
set(LV_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/tools/packaging)
set(LV_INSTALL_GAME_DIR ${CMAKE_INSTALL_LIBDIR}/lanternvale)

install(TARGETS lanternvale lvtool RUNTIME DESTINATION ${LV_INSTALL_GAME_DIR})
foreach(folder system gfx sound)
    install(DIRECTORY ${LV_GAME_DIR}/${folder} DESTINATION ${LV_INSTALL_GAME_DIR} OPTIONAL)
endforeach()

# The launcher finds the game folder relative to itself, so a DESTDIR install runs too.
file(RELATIVE_PATH LV_LAUNCHER_TO_GAME /${CMAKE_INSTALL_BINDIR} /${LV_INSTALL_GAME_DIR})
configure_file(${LV_PACKAGING_DIR}/lanternvale.in ${CMAKE_BINARY_DIR}/packaging/lanternvale @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/lanternvale DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${LV_PACKAGING_DIR}/${LV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${LV_PACKAGING_DIR}/${LV_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/packaging/${LV_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${LV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(${LV_PACKAGING_DIR}/lanternvale.6 ${CMAKE_BINARY_DIR}/packaging/lanternvale.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/lanternvale.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The icons come from the content generator.
install(DIRECTORY ${CMAKE_BINARY_DIR}/desktop/icons DESTINATION ${CMAKE_INSTALL_DATADIR} OPTIONAL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lanternvale)
set(CPACK_PACKAGE_VENDOR "Lantern Hollow Games")
set(CPACK_PACKAGE_CONTACT "Lantern Hollow Games <games@lanternhollow.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual chain puzzle game with an adventure land")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
