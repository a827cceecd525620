# Shows that the CP949 table's check can fail: in a scratch copy of the
# texts and the script, the table made from them passes, and the same table
# after one text has changed does not.
#   cmake -D PYTHON=... -D SOURCE=<project> -D DIR=<scratch> -P check_stale_cp949_table.cmake
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}/src/game" "${DIR}/tools")
file(COPY "${SOURCE}/src/game/texts.h" "${SOURCE}/src/game/texts_cp949.h"
  DESTINATION "${DIR}/src/game")
file(COPY "${SOURCE}/tools/make_cp949_texts.py" DESTINATION "${DIR}/tools")

function(check expected_to_pass why)
  execute_process(COMMAND "${PYTHON}" "${DIR}/tools/make_cp949_texts.py" --check "${DIR}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected_to_pass AND NOT status EQUAL 0)
    message(FATAL_ERROR "--check fails ${why}: ${status}\n${out}${err}")
  elseif(NOT expected_to_pass AND status EQUAL 0)
    message(FATAL_ERROR "--check passes ${why}")
  endif()
  message(STATUS "--check ${why}: ${status} ${err}")
endfunction()

check(TRUE "on the texts as they are")

# The foul's text gets one more character; the table keeps the old one.
file(READ "${DIR}/src/game/texts.h" texts)
string(REGEX REPLACE "(\\{text_id::foul, \")" "\\1!" changed "${texts}")
if(changed STREQUAL texts)
  message(FATAL_ERROR "no foul text in texts.h to change")
endif()
file(WRITE "${DIR}/src/game/texts.h" "${changed}")
check(FALSE "with a text changed and the table left stale")
