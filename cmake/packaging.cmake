# Installing yagu, and the package CPack makes of it: for Windows a ZIP to
# unpack anywhere, elsewhere a Debian package laid out as Debian lays out games.

# Writes a generated file only when its text changes, so that nothing made
# from it is made again for nothing.
function(yagu_write_text path text)
  file(CONFIGURE OUTPUT "${path}" CONTENT "@text@" @ONLY)
endfunction()

set(CPACK_PACKAGE_NAME yagu)
set(CPACK_PACKAGE_VENDOR "yagu developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "number-matching baseball game in Korean")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Nine innings of baseball against the computer in a text console.\n"
  "In every pitch both sides pick three numbers from 0 to 4, and the\n"
  "count of positions where they are equal decides the play.")
set(CPACK_STRIP_FILES ON)
# The folders a package makes are open to all, whatever the umask of whoever
# makes it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  # yagu.exe with two texts for Notepad, which wants CR LF line ends, and
  # reads UTF-8 for certain only after a byte order mark: README.txt is
  # mostly Korean.
  function(yagu_write_windows_text path content)
    # A checkout may have CR LF already.
    string(REPLACE "\r\n" "\n" content "${content}")
    string(REPLACE "\n" "\r\n" content "${content}")
    yagu_write_text("${path}" "${content}")
  endfunction()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_SOURCE_DIR}/packaging/README-windows.txt")
  file(READ "${PROJECT_SOURCE_DIR}/LICENSE" licence)
  yagu_write_windows_text("${PROJECT_BINARY_DIR}/windows/LICENSE.txt" "${licence}")
  file(READ "${PROJECT_SOURCE_DIR}/packaging/README-windows.txt" readme)
  string(CONFIGURE "${readme}" readme @ONLY)
  string(ASCII 239 187 191 byte_order_mark)
  yagu_write_windows_text("${PROJECT_BINARY_DIR}/windows/README.txt" "${byte_order_mark}${readme}")

  # All in one folder, which is also the ZIP's: yagu-VERSION-win64.
  install(TARGETS yagu RUNTIME DESTINATION .)
  install(FILES "${PROJECT_BINARY_DIR}/windows/LICENSE.txt" "${PROJECT_BINARY_DIR}/windows/README.txt"
    DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  include(CPack)
  return()
endif()

# Everywhere else: a user's install, and the Debian package.

include(GNUInstallDirs)

set(YAGU_INSTALL_BINDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING
  "Where the yagu program is installed, under the prefix (a packager may choose games)")
set(YAGU_PACKAGE_MAINTAINER "yagu developers <yagu@localhost>" CACHE STRING
  "The Maintainer field of the Debian package")

# The manual pages, one a language, each where man looks for its language:
# man6 for English, ko/man6 for Korean. Their title lines name the version
# of project(), the one place it is written.
set(man_pages yagu.6 ko/yagu.6)
foreach(page IN LISTS man_pages)
  configure_file("${PROJECT_SOURCE_DIR}/man/${page}" "${PROJECT_BINARY_DIR}/man/${page}" @ONLY)
endforeach()

# A user's cmake --install: the program and its manual pages under the
# prefix.
install(TARGETS yagu RUNTIME DESTINATION "${YAGU_INSTALL_BINDIR}" COMPONENT game)
install(FILES "${PROJECT_BINARY_DIR}/man/yagu.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6"
  COMPONENT game)
install(FILES "${PROJECT_BINARY_DIR}/man/ko/yagu.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/ko/man6"
  COMPONENT game)

# The Debian package installs a component of its own, which a plain install
# leaves out: the program in games, the compressed manual pages, the
# copyright file and changelog that Debian wants of every package, and what
# lintian is told to let pass. The files Debian wants are made from LICENSE,
# NEWS and the pages when the component is installed, that is when cpack
# makes the package: a configure or a build that asks for no package never
# reads them.
set(debian_dir "${PROJECT_BINARY_DIR}/debian")
install(CODE "
  set(YAGU_SOURCE_DIR [==[${PROJECT_SOURCE_DIR}]==])
  set(YAGU_DEBIAN_DIR [==[${debian_dir}]==])
  set(YAGU_MAN_DIR [==[${PROJECT_BINARY_DIR}/man]==])
  set(YAGU_MAN_PAGES [==[${man_pages}]==])
  set(YAGU_PACKAGE_MAINTAINER [==[${YAGU_PACKAGE_MAINTAINER}]==])
  include([==[${CMAKE_CURRENT_LIST_DIR}/debian-files.cmake]==])"
  COMPONENT debian EXCLUDE_FROM_ALL)
install(TARGETS yagu RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES "${debian_dir}/man/yagu.6.gz" DESTINATION share/man/man6
  COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES "${debian_dir}/man/ko/yagu.6.gz" DESTINATION share/man/ko/man6
  COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES "${debian_dir}/copyright" "${debian_dir}/changelog.gz"
  DESTINATION share/doc/${PROJECT_NAME} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/lintian-overrides" DESTINATION share/lintian/overrides
  RENAME ${PROJECT_NAME} COMPONENT debian EXCLUDE_FROM_ALL)

# A static build's archive, for any Linux of its processor: one folder,
# yagu-VERSION-x86_64-linux, with what a user's install puts under its
# prefix (bin/yagu and the manual pages under share/man), and LICENSE and
# README.md beside them.
if(YAGU_STATIC)
  install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_SOURCE_DIR}/README.md" DESTINATION .
    COMPONENT archive EXCLUDE_FROM_ALL)
  string(TOLOWER "${CMAKE_SYSTEM_NAME}" system)
  set(CPACK_PACKAGE_FILE_NAME
    "${PROJECT_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR}-${system}")
  set(CPACK_GENERATOR TGZ)
  set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};game;/"
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};archive;/")
  include(CPack)
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_PACKAGE_CONTACT "${YAGU_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${YAGU_PACKAGE_MAINTAINER}")
# The libraries the program links against become the package's Depends:
# dpkg-shlibdeps finds them in a build for this machine, and for another
# the package is told of them when cpack makes it.
if(CMAKE_CROSSCOMPILING)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/CPackDebianDepends.cmake" CONTENT "\
set(YAGU_READELF [==[${CMAKE_READELF}]==])
set(YAGU_PROGRAM [==[$<TARGET_FILE:yagu>]==])
include([==[${CMAKE_CURRENT_LIST_DIR}/debian-depends.cmake]==])
")
  set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/CPackDebianDepends.cmake")
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
