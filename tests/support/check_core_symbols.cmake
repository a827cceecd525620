# Fails when the core's objects (CORE, a list) hold writable data, or need a
# symbol that the platform library (PLATFORM) defines, or iconv: the core
# links nothing of the platform, and a game's state is a value its caller
# owns, never a global.
#   cmake -D NM=... -D CORE=a.o;b.o -D PLATFORM=libyagu_platform.a -P check_core_symbols.cmake
execute_process(COMMAND ${NM} -C ${CORE} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
execute_process(COMMAND ${NM} --defined-only -C ${PLATFORM} OUTPUT_VARIABLE platform_symbols
  RESULT_VARIABLE platform_status)
if(NOT status EQUAL 0 OR NOT platform_status EQUAL 0)
  message(FATAL_ERROR "nm failed on the core or on ${PLATFORM}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(problems "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]+ [BbDd] (.+)$")
    string(APPEND problems "  ${CMAKE_MATCH_1} (writable data)\n")
  elseif(line MATCHES "^ +U (.+)$")
    set(symbol "${CMAKE_MATCH_1}")
    if(symbol MATCHES "iconv")
      string(APPEND problems "  ${symbol} (iconv)\n")
    endif()
    string(REGEX REPLACE "([][+*.?^$()|\\\\])" "\\\\\\1" pattern "${symbol}")
    if(platform_symbols MATCHES "[0-9a-f]+ [TDBRW] ${pattern}\n")
      string(APPEND problems "  ${symbol} (the platform's)\n")
    endif()
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "the core holds or needs what is not its own:\n${problems}")
endif()
list(LENGTH lines count)
message(STATUS "the core: ${count} lines of nm, no writable data, nothing of the platform")
