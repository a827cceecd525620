# Optimised builds of what ships are hardened as the distributions build
# their programs:
#   - a position-independent executable, so that the system can load it at
#     a random address;
#   - -fstack-protector-strong: a canary on every frame that holds an array
#     or takes a local's address;
#   - -D_FORTIFY_SOURCE: the C library checks the sizes it can see (level 3
#     where the compiler tracks sizes that are known only at run time);
#   - -Wl,-z,relro,-z,now: every symbol bound at start-up, then the tables
#     of the dynamic linker read-only.
# On Windows (MinGW-w64) the loader's own: ASLR with a 64-bit address space
# (--dynamicbase, --high-entropy-va) and no execution of data (--nxcompat).
# MSVC does all of this by default (/GS, /DYNAMICBASE, /NXCOMPAT,
# /HIGHENTROPYVA). Debug builds, the sanitizers' and the fuzzer's among them,
# stay as they are.
#
#   yagu_harden(target)   for the program and each library it is made of
#
# Included before the targets are made: the check for position-independent
# executables sets what the directories below take in.

include(CheckCXXSourceCompiles)
include(CheckPIESupported)

set(yagu_hardened "$<NOT:$<CONFIG:Debug>>")

if(NOT WIN32)
  check_pie_supported(OUTPUT_VARIABLE yagu_pie_output LANGUAGES CXX)
  if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
    message(STATUS "The linker makes no position-independent executable: ${yagu_pie_output}")
  endif()
  # __builtin_dynamic_object_size is what _FORTIFY_SOURCE=3 is made of.
  check_cxx_source_compiles([[
    #if !defined(__has_builtin) || !__has_builtin(__builtin_dynamic_object_size)
    #error "no __builtin_dynamic_object_size"
    #endif
    int main() { return 0; }
  ]] YAGU_HAS_DYNAMIC_OBJECT_SIZE)
  if(YAGU_HAS_DYNAMIC_OBJECT_SIZE)
    set(yagu_fortify_level 3)
  else()
    set(yagu_fortify_level 2)
  endif()
endif()

function(yagu_harden target)
  # MSVC hardens by default; a web page runs in the browser's own sandbox.
  if(MSVC OR EMSCRIPTEN)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(WIN32)
    if(type STREQUAL "EXECUTABLE")
      # A 32-bit program has no 64-bit address space to spread over.
      if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(entropy ",--high-entropy-va")
      else()
        set(entropy "")
      endif()
      target_link_options(${target} PRIVATE
        "$<${yagu_hardened}:LINKER:--dynamicbase,--nxcompat${entropy}>")
    endif()
    return()
  endif()
  # PIE in every configuration: Debian's compilers make it by default, and
  # a library must be position-independent to go into such a program.
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_compile_options(${target} PRIVATE
    "$<${yagu_hardened}:-fstack-protector-strong;-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=${yagu_fortify_level}>")
  if(type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE "$<${yagu_hardened}:LINKER:-z,relro,-z,now>")
  endif()
endfunction()
