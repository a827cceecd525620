# Installing yagu like a game, and the Debian package CPack makes of it.
include(GNUInstallDirs)

set(YAGU_INSTALL_BINDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING
  "Where the yagu program is installed, under the prefix (a packager may choose games)")
set(YAGU_PACKAGE_MAINTAINER "yagu developers <yagu@localhost>" CACHE STRING
  "The Maintainer field of the Debian package")

install(TARGETS yagu RUNTIME DESTINATION "${YAGU_INSTALL_BINDIR}")
# The manual page's title line names the version of project(), the one place
# it is written.
configure_file("${PROJECT_SOURCE_DIR}/man/yagu.6" "${PROJECT_BINARY_DIR}/man/yagu.6" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/man/yagu.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME yagu)
set(CPACK_PACKAGE_VENDOR "yagu developers")
set(CPACK_PACKAGE_CONTACT "${YAGU_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "number-matching baseball game in Korean")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Nine innings of baseball against the computer in a text console.\n"
  "In every pitch both sides pick three numbers from 0 to 4, and the\n"
  "count of positions where they are equal decides the play.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${YAGU_PACKAGE_MAINTAINER}")
# The libraries the program links against become the package's Depends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
