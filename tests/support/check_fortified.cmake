# Fails unless the object named by OBJECT calls one of the C library's
# checked functions (__read_chk, __memcpy_chk and their kin): the sign that
# _FORTIFY_SOURCE reached the compiler and found a size it could check.
#   cmake -D NM=... -D OBJECT=... -P check_fortified.cmake
execute_process(COMMAND ${NM} --undefined-only ${OBJECT}
  OUTPUT_VARIABLE imports RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${OBJECT}")
endif()
string(REGEX MATCHALL "__[A-Za-z0-9_]+_chk[@\n]" checked "${imports}")
list(TRANSFORM checked REPLACE "[@\n]$" "")
if(NOT checked)
  message(FATAL_ERROR "${OBJECT} calls none of the checked functions: is it built with "
    "-D_FORTIFY_SOURCE?\n${imports}")
endif()
message(STATUS "${OBJECT} calls: ${checked}")
