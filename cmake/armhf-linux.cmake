# Cross-building yagu for Linux on 32-bit ARM with hardware floating point
# (ARMv7, as a Raspberry Pi runs it) with Debian's arm-linux-gnueabihf
# compiler, and running what it builds under qemu-user.
set(YAGU_CROSS_TRIPLET arm-linux-gnueabihf)
set(YAGU_CROSS_PROCESSOR armhf)
set(YAGU_CROSS_QEMU arm)
set(YAGU_CROSS_DEBIAN_ARCH armhf)
set(YAGU_CROSS_BITS 32)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
