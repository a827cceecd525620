# What every cross-build for another Linux shares, given by the file of its
# architecture:
#   YAGU_CROSS_TRIPLET     Debian's name of the target, e.g. aarch64-linux-gnu
#   YAGU_CROSS_PROCESSOR   the processor, as the static archive is named for it
#   YAGU_CROSS_QEMU        qemu-user's name of it, e.g. aarch64
#   YAGU_CROSS_DEBIAN_ARCH Debian's name of the architecture, e.g. arm64
#   YAGU_CROSS_BITS        32 for a 32-bit target, whose long is 32 bits wide
# Debian's cross compiler builds, its sysroot /usr/TRIPLET holds the C
# library, and Debian's qemu-user-static runs what is built, so that CTest
# runs the tests here on any machine: a dynamic program finds its loader in
# that sysroot through -L.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${YAGU_CROSS_PROCESSOR})

set(CMAKE_C_COMPILER ${YAGU_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${YAGU_CROSS_TRIPLET}-g++)

# Libraries and headers from the sysroot only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${YAGU_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR
    /usr/bin/qemu-${YAGU_CROSS_QEMU}-static -L /usr/${YAGU_CROSS_TRIPLET})

# The Debian package's Architecture field: dpkg on the host would name its
# own.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${YAGU_CROSS_DEBIAN_ARCH})

# A 32-bit glibc keeps the time_t of old, 32 bits, which runs out at
# 2038-01-19 03:14:07 UTC (time() then fails), unless a program asks for the
# 64-bit one, as glibc 2.34 and later offer, with 64-bit file offsets, which
# it needs. Every compile of the build asks, its checks and GoogleTest too,
# so that no two parts of a program disagree on the size of time_t.
if(YAGU_CROSS_BITS EQUAL 32)
  set(CMAKE_C_FLAGS_INIT "-D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64")
  set(CMAKE_CXX_FLAGS_INIT "-D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64")
endif()
