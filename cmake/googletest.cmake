# GoogleTest for a cross-build, which finds no package for its target, and
# for a build with another C++ standard library than the one the system's
# GoogleTest was built for (Debian's is for libstdc++, not libc++): built
# from the sources that Debian's googletest package installs, with no
# download.
set(YAGU_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "")
add_subdirectory(${YAGU_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
