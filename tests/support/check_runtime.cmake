# Fails when the program named by PROGRAM needs the C++ runtime library or
# the unwinder that comes with it, or imports iconv: the shipped game reads
# and writes through its own streams, carries its texts in both encodings,
# and needs only libc.
execute_process(COMMAND ${LDD} ${PROGRAM} OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} failed")
endif()
if(libraries MATCHES "libstdc\\+\\+|libc\\+\\+|libunwind|libgcc_s")
  message(FATAL_ERROR "${PROGRAM} needs the C++ runtime:\n${libraries}")
endif()
execute_process(COMMAND ${NM} -D --undefined-only ${PROGRAM} OUTPUT_VARIABLE imports
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm -D ${PROGRAM} failed")
endif()
if(imports MATCHES "iconv")
  message(FATAL_ERROR "${PROGRAM} imports iconv:\n${imports}")
endif()
message(STATUS "${PROGRAM} needs:\n${libraries}and imports:\n${imports}")
