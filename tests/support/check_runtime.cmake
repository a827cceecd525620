# Fails when the program named by PROGRAM needs the C++ runtime library or
# the unwinder that comes with it: the shipped game reads and writes
# through its own streams and needs only libc.
execute_process(COMMAND ${LDD} ${PROGRAM} OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} failed")
endif()
if(libraries MATCHES "libstdc\\+\\+|libc\\+\\+|libunwind|libgcc_s")
  message(FATAL_ERROR "${PROGRAM} needs the C++ runtime:\n${libraries}")
endif()
message(STATUS "${PROGRAM} needs:\n${libraries}")
