# Cross-building yagu for 64-bit RISC-V Linux with Debian's riscv64-linux-gnu
# compiler, and running what it builds under qemu-user.
set(YAGU_CROSS_TRIPLET riscv64-linux-gnu)
set(YAGU_CROSS_PROCESSOR riscv64)
set(YAGU_CROSS_QEMU riscv64)
set(YAGU_CROSS_DEBIAN_ARCH riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
