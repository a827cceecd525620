# Cross-building yagu.exe for 32-bit Windows with Debian's MinGW-w64, and
# running what it builds under Wine.
set(YAGU_MINGW_TRIPLET i686-w64-mingw32)
set(YAGU_MINGW_PROCESSOR x86)
include(${CMAKE_CURRENT_LIST_DIR}/windows-cross.cmake)
