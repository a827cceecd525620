# Makes the Debian package afresh into a scratch folder and unpacks it there,
# as the package tests expect: cmake -D CPACK=... -D CONFIG=... -D DPKG_DEB=...
# -D DIR=... -P build_package.cmake
file(REMOVE_RECURSE "${DIR}")
execute_process(COMMAND "${CPACK}" -G DEB --config "${CONFIG}" -B "${DIR}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${result}")
endif()
file(GLOB packages "${DIR}/*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${DIR}, found: ${packages}")
endif()
file(RENAME "${packages}" "${DIR}/yagu.deb")
execute_process(COMMAND "${DPKG_DEB}" -x "${DIR}/yagu.deb" "${DIR}/root" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed: ${result}")
endif()
