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
# A static program holds what it uses: none of the C++ runtime, nor iconv,
# there either. A piece the linker takes from libstdc++.a for a reference
# that optimisation later drops stays in the program all the same.
execute_process(COMMAND ${NM} --defined-only ${PROGRAM} OUTPUT_VARIABLE defined
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm ${PROGRAM} failed")
endif()
if(defined MATCHES " (__gxx_personality_v0|__cxa_throw|_ZSt9terminatev|iconv_open)\n")
  message(FATAL_ERROR "${PROGRAM} holds ${CMAKE_MATCH_1}, of the C++ runtime or iconv")
endif()
message(STATUS "${PROGRAM} needs:\n${libraries}and imports:\n${imports}")
