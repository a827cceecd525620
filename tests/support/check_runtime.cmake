# Fails when the program named by PROGRAM needs the C++ runtime library or
# the unwinder that comes with it, or imports iconv: the shipped game reads
# and writes through its own streams, carries its texts in both encodings,
# and needs only libc (and, on 32-bit ARM, the helpers of libgcc that C
# programs need there too).
# Runs a command for what it prints into the variable named by into.
function(output_of into)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed")
  endif()
  set(${into} "${output}" PARENT_SCOPE)
endfunction()

output_of(libraries ${LDD} ${LDD_OPTIONS} ${PROGRAM})
output_of(imports ${NM} -D --undefined-only ${PROGRAM})
if(libraries MATCHES "libstdc\\+\\+|libc\\+\\+|libunwind")
  message(FATAL_ERROR "${PROGRAM} needs the C++ runtime:\n${libraries}")
endif()
# libgcc_s serves on 32-bit ARM what the processor lacks, integer division,
# and the personality routines that every function's unwinding table names
# (__aeabi_*, of the ARM EABI), C programs alike: anything else of it is the
# unwinder's.
if(libraries MATCHES "libgcc_s")
  string(REGEX MATCHALL "[^ \n]+@GCC_[0-9.]+" from_libgcc "${imports}")
  list(FILTER from_libgcc EXCLUDE REGEX "^__aeabi_")
  if(from_libgcc)
    message(FATAL_ERROR "${PROGRAM} needs the unwinder of the C++ runtime: ${from_libgcc}")
  endif()
endif()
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
