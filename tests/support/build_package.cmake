# Makes a build's package afresh, as the release makes it, into a scratch
# folder and unpacks it there, as the package tests expect:
#   cmake -D PACKAGE=dist/package -D BUILD=... -D DIR=... [-D DPKG_DEB=...]
#         -P build_package.cmake
# A Debian package becomes DIR/yagu.deb, unpacked by dpkg-deb into DIR/root;
# a ZIP or a tar.gz keeps its name (the tests check it) and is unpacked into
# DIR/unpacked.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
execute_process(COMMAND "${PACKAGE}" "${BUILD}" "${DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PACKAGE} failed: ${result}")
endif()
file(GLOB packages "${DIR}/*")
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${DIR}, found: ${packages}")
endif()
if(packages MATCHES "\\.(zip|tar\\.gz)$")
  file(ARCHIVE_EXTRACT INPUT "${packages}" DESTINATION "${DIR}/unpacked")
  return()
endif()
file(RENAME "${packages}" "${DIR}/yagu.deb")
execute_process(COMMAND "${DPKG_DEB}" -x "${DIR}/yagu.deb" "${DIR}/root" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed: ${result}")
endif()
