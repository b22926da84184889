# The Debian package made by scripts/package (cpack -G DEB). Its Depends come from dpkg-shlibdeps
# reading the installed executable, so they follow the libraries this build really links; the
# fonts are read at run time, not linked, so they are named by hand.
set(CPACK_PACKAGE_NAME lanefire)
set(CPACK_PACKAGE_VENDOR "The Lanefire developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Top-down arcade game: drive an endless road and shoot the traffic")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Lanefire developers <dev@lanefire.org>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY lanefire)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(LANEFIRE_HOMEPAGE)  # data/CMakeLists.txt: none while the game has no web site
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LANEFIRE_HOMEPAGE})
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_GENERATOR DEB)
include(CPack)
