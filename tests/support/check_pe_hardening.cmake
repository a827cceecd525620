# Fails unless the Windows program named by PROGRAM has each of FLAGS, as
# objdump -p lists them under DllCharacteristics: DYNAMIC_BASE (loaded at a
# random address), HIGH_ENTROPY_VA (anywhere in 64 bits), NX_COMPAT (never
# runs its data).
#   cmake -D OBJDUMP=... -D PROGRAM=... -D "FLAGS=DYNAMIC_BASE;..." -P check_pe_hardening.cmake
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objdump -p ${PROGRAM} failed")
endif()
if(NOT FLAGS)
  message(FATAL_ERROR "no FLAGS to check")
endif()
foreach(flag IN LISTS FLAGS)
  if(NOT headers MATCHES "\n[ \t]+${flag}\r?\n")
    message(FATAL_ERROR "${PROGRAM} lacks ${flag}:\n${headers}")
  endif()
endforeach()
