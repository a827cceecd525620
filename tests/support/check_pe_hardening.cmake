# Fails unless the Windows program named by PROGRAM loads at a random
# address anywhere in 64 bits and never runs its data: the flags that
# objdump -p lists under DllCharacteristics.
#   cmake -D OBJDUMP=... -D PROGRAM=... -P check_pe_hardening.cmake
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objdump -p ${PROGRAM} failed")
endif()
foreach(flag DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT)
  if(NOT headers MATCHES "\n[ \t]+${flag}\r?\n")
    message(FATAL_ERROR "${PROGRAM} lacks ${flag}:\n${headers}")
  endif()
endforeach()
