# Installation in Debian's games layout and the freedesktop conventions: the executable
# in games/, the content in share/games/lanternvale/ (the game finds it from its own
# folder, see src/CMakeLists.txt), lvtool in libexec, and what a Linux desktop looks for:
# the desktop entry, icons, AppStream metadata and the man page. Two packages: the
# executables (component "game") and the architecture-independent content ("data").
include(${PROJECT_SOURCE_DIR}/cmake/LvChangelog.cmake)
set(LV_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/tools/packaging)
set(LV_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(LV_MAINTAINER "Lantern Hollow Games <games@lanternhollow.invalid>")
set(LV_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc)

install(TARGETS lanternvale RUNTIME DESTINATION ${LV_INSTALL_BINDIR} COMPONENT game)
install(TARGETS lvtool RUNTIME DESTINATION ${LV_INSTALL_LIBEXECDIR} COMPONENT game)
# The compilers' version notes are of no use in an installed program (Debian drops them).
if(CMAKE_OBJCOPY)
    foreach(program ${LV_INSTALL_BINDIR}/lanternvale ${LV_INSTALL_LIBEXECDIR}/lvtool)
        install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program}\" COMMAND_ERROR_IS_FATAL ANY)"
                COMPONENT game)
    endforeach()
endif()
foreach(folder system gfx sound)
    install(DIRECTORY ${LV_GAME_DIR}/${folder} DESTINATION ${LV_INSTALL_DATADIR} COMPONENT data OPTIONAL)
endforeach()

install(FILES ${LV_PACKAGING_DIR}/${LV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT game)
lv_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md lanternvale "${LV_MAINTAINER}" lv_debian_changelog
             LV_APPSTREAM_RELEASES)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
if(NOT lv_debian_changelog MATCHES "^lanternvale \\(${PROJECT_VERSION}\\)")
    message(WARNING "CHANGELOG.md: the newest release is not ${PROJECT_VERSION}, the version in project()")
endif()
configure_file(${LV_PACKAGING_DIR}/${LV_APP_ID}.metainfo.xml ${LV_PACKAGING_OUT}/${LV_APP_ID}.metainfo.xml @ONLY)
install(FILES ${LV_PACKAGING_OUT}/${LV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)
# The icons come from the content generator.
install(DIRECTORY ${CMAKE_BINARY_DIR}/desktop/icons/ DESTINATION ${LV_INSTALL_ICONDIR} COMPONENT game OPTIONAL)

# The man page and the changelog go compressed, as Debian keeps them; -n leaves out the
# file name and time, so the packages come out the same from the same sources.
find_program(LV_GZIP gzip REQUIRED)
configure_file(${LV_PACKAGING_DIR}/lanternvale.6 ${LV_PACKAGING_OUT}/lanternvale.6 @ONLY)
file(WRITE ${LV_PACKAGING_OUT}/changelog.tmp "${lv_debian_changelog}")
configure_file(${LV_PACKAGING_OUT}/changelog.tmp ${LV_PACKAGING_OUT}/changelog COPYONLY)
set(lv_gzipped "")
foreach(name lanternvale.6 changelog)
    add_custom_command(OUTPUT ${LV_PACKAGING_OUT}/${name}.gz
        COMMAND ${LV_GZIP} -9nc ${LV_PACKAGING_OUT}/${name} > ${LV_PACKAGING_OUT}/${name}.gz
        DEPENDS ${LV_PACKAGING_OUT}/${name}
        VERBATIM)
    list(APPEND lv_gzipped ${LV_PACKAGING_OUT}/${name}.gz)
endforeach()
add_custom_target(packaging_docs ALL DEPENDS ${lv_gzipped})
install(FILES ${LV_PACKAGING_OUT}/lanternvale.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)

# Each package carries the copyright file and the changelog in its own doc folder.
set(lv_packages lanternvale lanternvale-data)
set(lv_components game data)
foreach(package component IN ZIP_LISTS lv_packages lv_components)
    install(FILES ${LV_PACKAGING_DIR}/copyright ${LV_PACKAGING_OUT}/changelog.gz
            DESTINATION ${LV_DOCDIR}/${package} COMPONENT ${component})
endforeach()
install(FILES ${LV_PACKAGING_DIR}/lanternvale-data.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME lanternvale-data COMPONENT data)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lanternvale)
set(CPACK_PACKAGE_VENDOR "Lantern Hollow Games")
set(CPACK_PACKAGE_CONTACT "${LV_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)

# The package descriptions: a summary line, then paragraphs (CPack indents them as
# Debian wants and turns the empty lines into " .").
string(CONCAT lv_about
    "Coloured spheres of three sizes lie on a board with obstacles. Link spheres\n"
    "of one colour with the mouse along straight lines that avoid obstacles and\n"
    "never cross. Completed chains move the rims on, from silver to gold to gone,\n"
    "pay gold and gems and fire bonuses. A level is won when no rim is left before\n"
    "the time runs out.\n"
    "\n"
    "Around the puzzle: an adventure land to build on, with characters walking\n"
    "their routes, quick play over the levels already won, player profiles, high\n"
    "scores, tutorials, music and a level editor.")

set(CPACK_DEBIAN_GAME_PACKAGE_NAME lanternvale)
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "lanternvale-data (= ${PROJECT_VERSION})")
# The game opens web pages with xdg-open.
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_COMPONENT_GAME_DESCRIPTION "casual chain puzzle game with an adventure land\n${lv_about}")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME lanternvale-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_PACKAGE_DEPENDS "")
string(CONCAT CPACK_COMPONENT_DATA_DESCRIPTION
    "casual chain puzzle game with an adventure land - content\n${lv_about}\n\n"
    "This package holds the pictures, sounds, music, fonts, levels and texts of\n"
    "the game.")
include(CPack)
