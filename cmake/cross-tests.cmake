# The tests of this build's game that the host build's drivers run: a build
# for another Linux machine, or a static one. Each driver is told in the
# environment which program to start and how (through the emulator that
# runs it here, with this build's preloads where a dynamic program takes
# them), and which tree holds the package or archive to check. They play
# the same games in-process with the host's build of the core, so that any
# difference between the two machines shows.
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " yagu_emulator)
set(yagu_target_env
  "YAGU_PROGRAM=$<TARGET_FILE:yagu>"
  "YAGU_EMULATOR=${yagu_emulator}"
  "YAGU_TREE=${PROJECT_BINARY_DIR}")
if(YAGU_STATIC)
  # A static program takes no preloaded shared object: those cases skip
  # themselves.
  list(APPEND yagu_target_env "YAGU_PRELOAD_DIR=" "YAGU_PROCESSOR=${CMAKE_SYSTEM_PROCESSOR}"
    "YAGU_STATIC_PIE=$<BOOL:${YAGU_LINKS_STATIC_PIE}>")
  set(yagu_drivers program/yagu_program_tests program/yagu_bad_input_tests
    package/yagu_archive_tests)
  set(yagu_package_driver yagu_archive_tests)
  set(yagu_package_fixture yagu_archive)
else()
  list(APPEND yagu_target_env "YAGU_PRELOAD_DIR=$<TARGET_FILE_DIR:yagu_preload_write_log>"
    "YAGU_HARDENED=$<NOT:$<CONFIG:Debug>>")
  set(yagu_drivers program/yagu_program_tests program/yagu_bad_input_tests
    package/yagu_package_tests)
  set(yagu_package_driver yagu_package_tests)
  set(yagu_package_fixture yagu_package)
endif()

foreach(driver IN LISTS yagu_drivers)
  get_filename_component(name ${driver} NAME)
  add_test(NAME ${CMAKE_SYSTEM_PROCESSOR}.${name}
    COMMAND ${CMAKE_COMMAND} -E env ${yagu_target_env} ${YAGU_HOST_BUILD}/tests/${driver})
endforeach()
# The package the driver checks is made first, by tests/package.
set_tests_properties(${CMAKE_SYSTEM_PROCESSOR}.${yagu_package_driver}
  PROPERTIES FIXTURES_REQUIRED ${yagu_package_fixture})
