# Installing and packaging: `cmake --install build --prefix P` lays the game out the XDG/FHS way,
#   P/bin/isles                                        the game
#   P/share/isles/content/                             its content (found from bin/ at run time)
#   P/share/applications/org.isles.Isles.desktop       the desktop entry
#   P/share/icons/hicolor/scalable/apps/org.isles.Isles.svg   the icon
#   P/share/metainfo/org.isles.Isles.metainfo.xml      AppStream metadata
#   P/share/man/man6/isles.6                           the manual page
# and `cpack -G DEB` (or `make package` / `ninja package`) wraps the same files into a Debian package.
set(ISLES_APP_ID org.isles.Isles)
set(dist ${PROJECT_SOURCE_DIR}/dist)
set(generated ${PROJECT_BINARY_DIR}/dist)

configure_file(${dist}/${ISLES_APP_ID}.metainfo.xml.in ${generated}/${ISLES_APP_ID}.metainfo.xml @ONLY)
configure_file(${dist}/isles.6.in ${generated}/isles.6 @ONLY)

install(TARGETS isles RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${ISLES_INSTALL_CONTENTDIR})
install(FILES ${dist}/${ISLES_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/${ISLES_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${generated}/${ISLES_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${generated}/isles.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME isles)
set(CPACK_PACKAGE_VENDOR "The Isles team")
set(CPACK_PACKAGE_CONTACT "The Isles team <isles@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle-arcade island builder game")
set(CPACK_PACKAGE_DESCRIPTION
  "Steer one character across a chain of islands, chop trees and mine rocks into the stack on your back, feed
factories, sell for money, and pay money or products into build sites that raise buildings, lay roads and open
the next island. Hired workers and bankers automate the work; upgrades make everything faster.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY isles)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries come from dpkg-shlibdeps; the font is opened by path at run time, so no tool sees it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# A window needs an OpenGL driver; without one the game still runs headless.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
