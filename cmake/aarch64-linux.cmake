# Cross-building yagu for 64-bit ARM Linux with Debian's aarch64-linux-gnu
# compiler, and running what it builds under qemu-user.
set(YAGU_CROSS_TRIPLET aarch64-linux-gnu)
set(YAGU_CROSS_PROCESSOR aarch64)
set(YAGU_CROSS_QEMU aarch64)
set(YAGU_CROSS_DEBIAN_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
