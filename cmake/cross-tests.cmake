# The end-to-end tests of a game cross-built for another Linux. The unit
# tests are cross-built and run under the emulator like the game; the tests
# that start the game as a process, and check its package, are built for
# this machine instead, by a build of this project of its own: they convert
# their expected texts to CP949 with the C library's iconv, whose conversion
# modules no cross compiler's sysroot holds. They start the cross-built game
# through the emulator, and play the same games in-process with this
# machine's build of the core, so that any difference between the two
# machines shows.
include(ExternalProject)

list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " yagu_emulator)
if(YAGU_STATIC)
  set(yagu_drivers yagu_program_tests yagu_bad_input_tests yagu_archive_tests)
  set(yagu_driver_fixture yagu_archive)
else()
  set(yagu_drivers yagu_program_tests yagu_bad_input_tests yagu_package_tests)
  set(yagu_driver_fixture yagu_package)
endif()
set(yagu_drivers_dir ${PROJECT_BINARY_DIR}/host)

ExternalProject_Add(yagu_host_drivers
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${yagu_drivers_dir}
  CMAKE_ARGS
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DYAGU_WARNINGS_AS_ERRORS=${YAGU_WARNINGS_AS_ERRORS}
    -DYAGU_STATIC=${YAGU_STATIC}
    -DYAGU_TEST_PROGRAM=$<TARGET_FILE:yagu>
    -DYAGU_TEST_TREE=${PROJECT_BINARY_DIR}
    -DYAGU_TEST_PRELOAD_DIR=$<TARGET_FILE_DIR:yagu_preload_write_log>
    "-DYAGU_TEST_EMULATOR=${yagu_emulator}"
    -DYAGU_TEST_PROCESSOR=${CMAKE_SYSTEM_PROCESSOR}
    -DYAGU_TEST_STATIC_PIE=${YAGU_LINKS_STATIC_PIE}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${yagu_drivers}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)
add_dependencies(yagu_host_drivers yagu yagu_preload_write_log yagu_preload_short_write
  yagu_preload_interrupted_read)

# A static program takes no preloaded shared object: the host's drivers are
# built static too, and those cases skip themselves.
foreach(driver IN LISTS yagu_drivers)
  if(driver MATCHES "^yagu_(archive|package)_tests$")
    set(driver_path ${yagu_drivers_dir}/tests/package/${driver})
  else()
    set(driver_path ${yagu_drivers_dir}/tests/program/${driver})
  endif()
  add_test(NAME ${CMAKE_SYSTEM_PROCESSOR}.${driver} COMMAND ${driver_path})
  if(driver MATCHES "^yagu_(archive|package)_tests$")
    set_tests_properties(${CMAKE_SYSTEM_PROCESSOR}.${driver}
      PROPERTIES FIXTURES_REQUIRED ${yagu_driver_fixture})
  endif()
endforeach()
