# GoogleTest for a cross-build, which finds no package for its target:
# built from the sources that Debian's googletest package installs.
set(YAGU_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "")
add_subdirectory(${YAGU_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
