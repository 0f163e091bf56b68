# What `cmake --install` puts under the prefix, and the Debian package that CPack makes of it. The driver, the
# content compiler and the tests stay in the build.

include(GNUInstallDirs)

set(QUAYSIDE_APP_ID org.example.Quayside CACHE STRING "The reverse-domain id of the desktop entry, icons and metainfo")
set(QUAYSIDE_SCREENSHOTS https://example.invalid/quayside/docs/pictures/screenshots CACHE STRING
    "Where the metainfo says that the pictures of docs/pictures/screenshots are published")
# The version that the game tells its server.
file(STRINGS content/config/device.json version_line REGEX "\"appVersion\"")
string(REGEX REPLACE ".*\"appVersion\": *\"([^\"]+)\".*" "\\1" QUAYSIDE_VERSION "${version_line}")

# The programs find the content at this path from their own folder, so that a moved prefix still works.
file(RELATIVE_PATH installed_content /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_DATADIR}/quayside)
set_property(SOURCE src/engine/io/Paths.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             QUAYSIDE_INSTALLED_CONTENT="${installed_content}")

install(TARGETS quayside quayside-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quayside PATTERN .jobs EXCLUDE)

# The icon at the sizes that desktops ask for, drawn from the art.
set(icon_sides 16 22 24 32 48 64 128 256 512)
file(GLOB_RECURSE art CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/art/*)
list(TRANSFORM icon_sides APPEND .png OUTPUT_VARIABLE icon_files)
list(TRANSFORM icon_files PREPEND ${CMAKE_BINARY_DIR}/icons/)
add_custom_command(OUTPUT ${icon_files}
                   COMMAND quayside-content ${CMAKE_SOURCE_DIR}/content --icons town_boat ${CMAKE_BINARY_DIR}/icons
                           ${icon_sides}
                   DEPENDS quayside-content ${art} COMMENT "Drawing the icons")
add_custom_target(icons ALL DEPENDS ${icon_files})
foreach(side IN LISTS icon_sides)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${side}.png RENAME ${QUAYSIDE_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps)
endforeach()

configure_file(desktop/quayside.desktop.in ${CMAKE_BINARY_DIR}/desktop/${QUAYSIDE_APP_ID}.desktop @ONLY)
configure_file(desktop/quayside.metainfo.xml.in ${CMAKE_BINARY_DIR}/desktop/${QUAYSIDE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${QUAYSIDE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${QUAYSIDE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# ---- The Debian package: `cpack -G DEB` in a release build.

# The lines of tools/packages.txt marked "run" are what the installed game needs.
file(STRINGS tools/packages.txt package_lines REGEX "^[^#]+[ \t]+run([ \t]|$)")
list(TRANSFORM package_lines REPLACE "^([^ \t]+).*$" "\\1")
list(JOIN package_lines ", " run_packages)

set(CPACK_PACKAGE_NAME quayside)
set(CPACK_PACKAGE_VERSION ${QUAYSIDE_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quayside developers")
set(CPACK_PACKAGE_CONTACT "The Quayside developers <quayside@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cosy merge game in a harbour town")
set(CPACK_PACKAGE_DESCRIPTION "Drag two equal pieces together on a board of 7 by 9 cells to make the next
piece of their chain, fill the orders of the guests who come in off the quay,
and decorate a tower of small shops with their gold. It speaks 17 languages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${run_packages}")
include(CPack)
