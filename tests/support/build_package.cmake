# Makes a package afresh into a scratch folder and unpacks it there, as the
# package tests expect:
#   cmake -D GENERATOR=DEB|ZIP|TGZ -D CPACK=... -D CONFIG=... -D DIR=...
#         [-D DPKG_DEB=...] -P build_package.cmake
# A Debian package becomes DIR/yagu.deb, unpacked by dpkg-deb into DIR/root;
# a ZIP or a tar.gz keeps its name (the tests check it) and is unpacked into
# DIR/unpacked.
if(GENERATOR STREQUAL "TGZ")
  set(extension tar.gz)
else()
  string(TOLOWER "${GENERATOR}" extension)
endif()
file(REMOVE_RECURSE "${DIR}")
execute_process(COMMAND "${CPACK}" -G ${GENERATOR} --config "${CONFIG}" -B "${DIR}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${result}")
endif()
file(GLOB packages "${DIR}/*.${extension}")
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${DIR}, found: ${packages}")
endif()
if(GENERATOR STREQUAL "ZIP" OR GENERATOR STREQUAL "TGZ")
  file(ARCHIVE_EXTRACT INPUT "${packages}" DESTINATION "${DIR}/unpacked")
  return()
endif()
file(RENAME "${packages}" "${DIR}/yagu.deb")
execute_process(COMMAND "${DPKG_DEB}" -x "${DIR}/yagu.deb" "${DIR}/root" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed: ${result}")
endif()
