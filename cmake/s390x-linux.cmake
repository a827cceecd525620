# Cross-building yagu for Linux on IBM Z with Debian's s390x-linux-gnu
# compiler, and running what it builds under qemu-user: a big-endian
# machine, on which the game must play the same bytes as everywhere.
set(YAGU_CROSS_TRIPLET s390x-linux-gnu)
set(YAGU_CROSS_PROCESSOR s390x)
set(YAGU_CROSS_QEMU s390x)
set(YAGU_CROSS_DEBIAN_ARCH s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
