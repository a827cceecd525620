# What the tests of the Windows cross-build need beyond the cross-built test
# programs: a Wine prefix made at build time, and the end-to-end tests of
# yagu.exe, the host build's drivers, which run the program under Wine and
# compare it with the game played in-process.
list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 yagu_wine_run)
list(GET CMAKE_CROSSCOMPILING_EMULATOR 1 yagu_wine_prefix)

add_custom_command(OUTPUT ${yagu_wine_prefix}/system.reg
  COMMAND ${yagu_wine_run} ${yagu_wine_prefix}
  COMMENT "Making the Wine prefix")
add_custom_target(yagu_wine_prefix ALL DEPENDS ${yagu_wine_prefix}/system.reg)

# The Windows platform's own decisions, tested in a Windows program of
# their own, which compiles the platform afresh: it calls the C runtime's
# write by its plain name (not through the DLL's import table, as the game
# does), which the link wraps, for the test to steer.
add_executable(yagu_windows_platform_tests
  ${PROJECT_SOURCE_DIR}/tests/windows/platform_windows_test.cpp
  ${PROJECT_SOURCE_DIR}/src/platform/windows.cpp)
target_include_directories(yagu_windows_platform_tests PRIVATE ${PROJECT_SOURCE_DIR}/src/platform
  ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(yagu_windows_platform_tests PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX
  _CRTIMP=)
target_link_libraries(yagu_windows_platform_tests PRIVATE yagu_game GTest::gtest_main
                                                          yagu_warnings)
target_link_options(yagu_windows_platform_tests PRIVATE LINKER:--wrap=_write)
gtest_discover_tests(yagu_windows_platform_tests DISCOVERY_MODE PRE_TEST)

# A driver of the host build, told where Wine and its prefix are, which
# yagu.exe it tests, and whatever else is given as NAME=value.
function(yagu_host_test name)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -E env ${ARGN} "YAGU_PROGRAM=$<TARGET_FILE:yagu>"
      "YAGU_WINE_RUN=${yagu_wine_run}" "YAGU_WINE_PREFIX=${yagu_wine_prefix}"
      ${YAGU_HOST_BUILD}/tests/windows/${name})
endfunction()

yagu_host_test(yagu_windows_tests
  "YAGU_SMALL_DISK=${PROJECT_SOURCE_DIR}/tests/windows/small-disk")

# The ZIP for Windows players: made afresh by dist/package, as the release
# makes it, and unpacked into a scratch folder, where the host's test plays
# a game with its yagu.exe.
set(yagu_zip_dir ${CMAKE_BINARY_DIR}/tests/zip)
add_test(NAME zip.build
  COMMAND ${CMAKE_COMMAND} -D PACKAGE=${PROJECT_SOURCE_DIR}/dist/package
    -D BUILD=${PROJECT_BINARY_DIR} -D DIR=${yagu_zip_dir}
    -P ${PROJECT_SOURCE_DIR}/tests/support/build_package.cmake)
set_tests_properties(zip.build PROPERTIES FIXTURES_SETUP yagu_zip)
# What the program's width decides: the Windows the ZIP is named for, as
# players know them, and the preloader of the Wine loader that starts it.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(yagu_zip_system win64)
  set(yagu_preloader wine64-preloader)
else()
  set(yagu_zip_system win32)
  set(yagu_preloader wine-preloader)
endif()
yagu_host_test(yagu_zip_tests "YAGU_ZIP_DIR=${yagu_zip_dir}" "YAGU_ZIP_SYSTEM=${yagu_zip_system}")
set_tests_properties(yagu_zip_tests PROPERTIES FIXTURES_REQUIRED yagu_zip)

# yagu.exe in a console: Wine draws its console on a pseudo-terminal, where a
# script plays; at Wine's default code page (437 here, which has no Korean),
# at the Korean and the UTF-8 ones, and with the files of a redirection.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(yagu_console_test ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/windows/windows_console_test.py
  --wine-run ${yagu_wine_run} --prefix ${yagu_wine_prefix} --program $<TARGET_FILE:yagu>
  --title-from ${PROJECT_SOURCE_DIR}/tests/golden/tour.utf8.out)
add_test(NAME windows_console.default_code_page COMMAND ${yagu_console_test})
add_test(NAME windows_console.code_page_949 COMMAND ${yagu_console_test} --code-page 949)
add_test(NAME windows_console.code_page_65001 COMMAND ${yagu_console_test} --code-page 65001)
add_test(NAME windows_console.files_at_code_page_65001
  COMMAND ${yagu_console_test} --code-page 65001 --redirected)
# Alone on a console of its own, as when Explorer starts it: the game waits
# for Enter before the window closes, unless its output is redirected.
add_test(NAME windows_console.alone_waits_for_enter COMMAND ${yagu_console_test} --alone)
add_test(NAME windows_console.alone_with_output_to_a_file_ends_at_once
  COMMAND ${yagu_console_test} --alone --redirected)
# Whatever wine and wine64 a machine has on its PATH (on Debian the wine
# command may start the 32-bit loader, and wine64 may be missing), each
# program goes to the loader of its own width: here both names on PATH are
# broken, and the game must still wait alone.
set(yagu_stray_wine ${CMAKE_CURRENT_BINARY_DIR}/stray-wine)
foreach(name wine wine64)
  file(CONFIGURE OUTPUT ${yagu_stray_wine}/${name}
    CONTENT "#!/bin/sh\necho \"the ${name} on PATH ran\" >&2\nexit 1\n")
  file(CHMOD ${yagu_stray_wine}/${name} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
add_test(NAME windows_console.alone_waits_for_enter_whatever_wine_is_on_path
  COMMAND ${CMAKE_COMMAND} -E env --modify PATH=path_list_prepend:${yagu_stray_wine}
    ${yagu_console_test} --alone)
# Without the preloader of the program's own width, Wine now and then fails
# to start a program at all: wine-run refuses at once instead, naming it.
add_test(NAME wine_run.refuses_a_loader_without_its_preloader
  COMMAND ${PROJECT_SOURCE_DIR}/tests/windows/without-preloader ${yagu_preloader}
    ${yagu_wine_run} ${yagu_wine_prefix} $<TARGET_FILE:yagu>)
set_tests_properties(wine_run.refuses_a_loader_without_its_preloader PROPERTIES
  SKIP_RETURN_CODE 77)
# The script bounds each of its waits; this is the last guard against a hang.
set_tests_properties(windows_console.default_code_page windows_console.code_page_949
  windows_console.code_page_65001 windows_console.files_at_code_page_65001
  windows_console.alone_waits_for_enter windows_console.alone_with_output_to_a_file_ends_at_once
  windows_console.alone_waits_for_enter_whatever_wine_is_on_path PROPERTIES TIMEOUT 300)

# yagu.exe keeps ASLR and DEP, as the hardened Linux build keeps its own;
# a 64-bit one anywhere in its address space, which a 32-bit one lacks.
if(CMAKE_OBJDUMP AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(yagu_pe_flags DYNAMIC_BASE NX_COMPAT)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    list(APPEND yagu_pe_flags HIGH_ENTROPY_VA)
  endif()
  add_test(NAME build.program_loads_anywhere_and_runs_no_data
    COMMAND ${CMAKE_COMMAND} -D OBJDUMP=${CMAKE_OBJDUMP} -D PROGRAM=$<TARGET_FILE:yagu>
      "-DFLAGS=${yagu_pe_flags}" -P ${PROJECT_SOURCE_DIR}/tests/support/check_pe_hardening.cmake)
endif()
