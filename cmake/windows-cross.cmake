# What both cross-builds for Windows share, given by the file of each:
#   YAGU_MINGW_TRIPLET   Debian's MinGW-w64 name of the target, e.g. x86_64-w64-mingw32
#   YAGU_MINGW_PROCESSOR the processor, x86_64 or x86
# Debian's MinGW-w64 compiler builds, and Wine runs what it builds, so that
# CTest can run the tests here.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${YAGU_MINGW_PROCESSOR})

set(CMAKE_C_COMPILER ${YAGU_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${YAGU_MINGW_TRIPLET}-g++-posix)

# Libraries and headers from the MinGW tree only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${YAGU_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything linked in, so that no MinGW DLL has to travel with the program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Wine runs the programs, in a prefix of the build's own.
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${CMAKE_CURRENT_LIST_DIR}/wine-run;${CMAKE_BINARY_DIR}/wine-prefix")
