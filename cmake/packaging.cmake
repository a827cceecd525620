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

# The manual page's title line names the version of project(), the one place
# it is written.
configure_file("${PROJECT_SOURCE_DIR}/man/yagu.6" "${PROJECT_BINARY_DIR}/man/yagu.6" @ONLY)

# Debian's copyright file in its machine-readable format, from LICENSE:
# the holders from its copyright line, and the text after it, which Debian
# calls the Expat licence.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_SOURCE_DIR}/NEWS")
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" licence)
if(NOT licence MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
  message(FATAL_ERROR "LICENSE: no copyright line followed by the licence text")
endif()
set(holders "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" licence_text "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " licence_text "${licence_text}")
string(CONCAT copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: ${PROJECT_NAME}\n"
  "\n"
  "Files: *\n"
  "Copyright: ${holders}\n"
  "License: Expat\n"
  " ${licence_text}\n")
yagu_write_text("${PROJECT_BINARY_DIR}/debian/copyright" "${copyright}")

# The package's changelog is NEWS in Debian's changelog format: every
# "yagu VERSION (YYYY-MM-DD)" heading starts an entry, which the maintainer
# signs on that day.
file(READ "${PROJECT_SOURCE_DIR}/NEWS" news)
set(heading "yagu ([^ \n]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)\n")
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(day_names Sun Mon Tue Wed Thu Fri Sat)
set(changelog "")
while(news MATCHES "^${heading}")
  set(version "${CMAKE_MATCH_1}")
  set(year "${CMAKE_MATCH_2}")
  set(month "${CMAKE_MATCH_3}")
  set(day "${CMAKE_MATCH_4}")
  string(LENGTH "${CMAKE_MATCH_0}" length)
  string(SUBSTRING "${news}" ${length} -1 news)
  # The entry runs up to the next heading, at the start of a line.
  if(news MATCHES "\n(${heading})")
    string(FIND "${news}" "\n${CMAKE_MATCH_1}" end)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${news}" 0 ${end} changes)
    string(SUBSTRING "${news}" ${end} -1 news)
  else()
    set(changes "${news}")
    set(news "")
  endif()
  string(REGEX REPLACE "^\n+" "" changes "${changes}")
  string(REGEX REPLACE "\n+$" "" changes "${changes}")
  # The day of the week, which the trailer names: Sakamoto's method.
  set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR month_index "${month} - 1")
  list(GET month_offsets ${month_index} offset)
  list(GET month_names ${month_index} month_name)
  set(y "${year}")
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  list(GET day_names ${weekday} day_name)
  if(NOT changelog STREQUAL "")
    string(APPEND changelog "\n")
  endif()
  string(APPEND changelog
    "${PROJECT_NAME} (${version}) unstable; urgency=medium\n"
    "\n"
    "${changes}\n"
    "\n"
    " -- ${YAGU_PACKAGE_MAINTAINER}  ${day_name}, ${day} ${month_name} ${year} 00:00:00 +0000\n")
endwhile()
if(changelog STREQUAL "" OR NOT news STREQUAL "")
  message(FATAL_ERROR "NEWS: every entry starts with a line \"yagu VERSION (YYYY-MM-DD)\"")
endif()
yagu_write_text("${PROJECT_BINARY_DIR}/debian/changelog" "${changelog}")

# Debian compresses manual pages and changelogs with gzip -9n: the best
# compression, and no file name or time stamp inside.
find_program(YAGU_GZIP gzip REQUIRED)
set(compressed "")
foreach(file man/yagu.6 debian/changelog)
  add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/${file}.gz"
    COMMAND "${YAGU_GZIP}" -9nkf "${PROJECT_BINARY_DIR}/${file}"
    DEPENDS "${PROJECT_BINARY_DIR}/${file}"
    COMMENT "Compressing ${file}"
    VERBATIM)
  list(APPEND compressed "${PROJECT_BINARY_DIR}/${file}.gz")
endforeach()
add_custom_target(yagu_compressed_files ALL DEPENDS ${compressed})

# A user's cmake --install: the program and its manual page under the prefix.
install(TARGETS yagu RUNTIME DESTINATION "${YAGU_INSTALL_BINDIR}" COMPONENT game)
install(FILES "${PROJECT_BINARY_DIR}/man/yagu.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6"
  COMPONENT game)

# The Debian package installs a component of its own, which a plain install
# leaves out: the program in games, the compressed manual page, the
# copyright file and changelog that Debian wants of every package, and what
# lintian is told to let pass.
install(TARGETS yagu RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES "${PROJECT_BINARY_DIR}/man/yagu.6.gz" DESTINATION share/man/man6
  COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES "${PROJECT_BINARY_DIR}/debian/copyright" "${PROJECT_BINARY_DIR}/debian/changelog.gz"
  DESTINATION share/doc/${PROJECT_NAME} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/lintian-overrides" DESTINATION share/lintian/overrides
  RENAME ${PROJECT_NAME} COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_PACKAGE_CONTACT "${YAGU_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${YAGU_PACKAGE_MAINTAINER}")
# The libraries the program links against become the package's Depends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
