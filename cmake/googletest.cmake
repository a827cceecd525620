# GoogleTest for a cross-build, which finds no package for its target, and
# for a build with another C++ standard library than the one the system's
# GoogleTest was built for (Debian's is for libstdc++, not libc++): built
# from the sources that Debian's googletest package installs, with no
# download.
find_path(YAGU_GOOGLETEST_SOURCE_DIR CMakeLists.txt
  PATHS /usr/src/googletest
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
  DOC "GoogleTest's sources (Debian's googletest package)")
if(NOT EXISTS "${YAGU_GOOGLETEST_SOURCE_DIR}/googletest/CMakeLists.txt")
  if(NOT YAGU_GOOGLETEST_SOURCE_DIR)
    set(YAGU_GOOGLETEST_SOURCE_DIR /usr/src/googletest)
  endif()
  message(FATAL_ERROR "GoogleTest's sources are not in ${YAGU_GOOGLETEST_SOURCE_DIR}: "
    "install googletest (apt-get install googletest), or name their folder with "
    "-DYAGU_GOOGLETEST_SOURCE_DIR=...")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "")
add_subdirectory(${YAGU_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# GoogleTest is the harness, not what is tested: in an optimised build it is
# compiled at -O1, as the tests' own code is, in less than half the time
# -O3 takes. (Unoptimised it would compile faster still, but then linking
# the clock test for riscv64 takes the linker's relaxation 35 s.)
foreach(target gtest gtest_main)
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O1>)
endforeach()
