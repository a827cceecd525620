# Cross-building yagu for 32-bit x86 Linux with Debian's i686-linux-gnu
# compiler, and running what it builds under qemu-user.
set(YAGU_CROSS_TRIPLET i686-linux-gnu)
set(YAGU_CROSS_PROCESSOR i686)
set(YAGU_CROSS_QEMU i386)
set(YAGU_CROSS_DEBIAN_ARCH i386)
set(YAGU_CROSS_BITS 32)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
