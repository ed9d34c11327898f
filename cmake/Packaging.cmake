# Install layout and the Debian package (cpack -G DEB, `make deb`).
# PREFIX/bin/cubelane finds PREFIX/share/cubelane/resources relative to itself.
include(GNUInstallDirs)

set(CUBELANE_INSTALL_RESOURCES ${CMAKE_INSTALL_DATADIR}/cubelane/resources)

install(TARGETS cubelane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS cubelane_windowed LIBRARY DESTINATION ${CUBELANE_INSTALL_WINDOWED_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION ${CUBELANE_INSTALL_RESOURCES}
  PATTERN "README.md" EXCLUDE)
if(TARGET sound_clips)
  # The clips the synthesizer makes at build time go beside the shipped resources.
  install(DIRECTORY ${CUBELANE_GENERATED_DIR}/ DESTINATION ${CUBELANE_INSTALL_RESOURCES})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/cubelane.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/cubelane.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME cubelane)
set(CPACK_PACKAGE_VENDOR "Cube Lane")
set(CPACK_PACKAGE_CONTACT "Cube Lane developers <dev@cubelane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-roboto, fonts-dejavu-core, fonts-wqy-microhei")
set(CPACK_STRIP_FILES ON)
include(CPack)
