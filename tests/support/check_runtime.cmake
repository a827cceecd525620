# Fails when the program named by PROGRAM needs the C++ runtime library or
# the unwinder that comes with it, or imports iconv: the shipped game reads
# and writes through its own streams, carries its texts in both encodings,
# and needs only libc.
# Runs a command for what it prints into the variable named by into.
function(output_of into)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed")
  endif()
  set(${into} "${output}" PARENT_SCOPE)
endfunction()

output_of(libraries ${LDD} ${LDD_OPTIONS} ${PROGRAM})
if(libraries MATCHES "libstdc\\+\\+|libc\\+\\+|libunwind|libgcc_s")
  message(FATAL_ERROR "${PROGRAM} needs the C++ runtime:\n${libraries}")
endif()
output_of(imports ${NM} -D --undefined-only ${PROGRAM})
if(imports MATCHES "iconv")
  message(FATAL_ERROR "${PROGRAM} imports iconv:\n${imports}")
endif()
# A static program holds what it uses: none of the C++ runtime, nor iconv,
# there either. A piece the linker takes from libstdc++.a for a reference
# that optimisation later drops stays in the program all the same.
output_of(defined ${NM} --defined-only ${PROGRAM})
if(defined MATCHES " (__gxx_personality_v0|__cxa_throw|_ZSt9terminatev|iconv_open)\n")
  message(FATAL_ERROR "${PROGRAM} holds ${CMAKE_MATCH_1}, of the C++ runtime or iconv")
endif()
message(STATUS "${PROGRAM} needs:\n${libraries}and imports:\n${imports}")
