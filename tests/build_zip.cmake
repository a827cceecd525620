# Makes the Windows ZIP afresh into a scratch folder and unpacks it there, as
# the ZIP's tests expect: cmake -D CPACK=... -D CONFIG=... -D DIR=...
# -P build_zip.cmake
file(REMOVE_RECURSE "${DIR}")
execute_process(COMMAND "${CPACK}" -G ZIP --config "${CONFIG}" -B "${DIR}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${result}")
endif()
# The tests check its name; here it need only be the one ZIP.
file(GLOB archives "${DIR}/*.zip")
list(LENGTH archives count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one ZIP in ${DIR}, found: ${archives}")
endif()
file(ARCHIVE_EXTRACT INPUT "${archives}" DESTINATION "${DIR}/unpacked")
