# Fails when the program named by PROGRAM needs the C++ runtime library: the
# shipped game reads and writes through its own streams and needs only libc.
execute_process(COMMAND ${LDD} ${PROGRAM} OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} failed")
endif()
if(libraries MATCHES "libstdc\\+\\+|libc\\+\\+")
  message(FATAL_ERROR "${PROGRAM} needs the C++ runtime:\n${libraries}")
endif()
message(STATUS "${PROGRAM} needs:\n${libraries}")
