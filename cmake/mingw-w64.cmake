# Cross-building yagu.exe for 64-bit Windows with Debian's MinGW-w64, and
# running what it builds under Wine.
set(YAGU_MINGW_TRIPLET x86_64-w64-mingw32)
set(YAGU_MINGW_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/windows-cross.cmake)
