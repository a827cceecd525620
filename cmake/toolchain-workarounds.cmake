# What particular compilers and linkers need of this build, apart from what
# the game asks of any compiler:
#
#   yagu_static_link()                 before the targets: static(-pie) links
#   yagu_check_ipo()                   sets yagu_ipo_supported
#   yagu_compiler_workarounds(targets) for the program and its libraries
#
# A static build: one program for any Linux of its processor. glibc's static
# C library serves, since the game uses no iconv, name service or dlopen;
# the program stays position-independent, so that the kernel still loads it
# at a random address. CMake's own options for such a program, which it adds
# wherever check_pie_supported has passed, end with -pie and would make it
# dynamic again: here they are -static-pie too. Where the C library has no
# start-up code for a static-pie program (glibc on 32-bit ARM and RISC-V),
# it is plainly static, at a fixed address.
macro(yagu_static_link)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS -fPIE)
  set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie)
  check_cxx_source_compiles("int main() { return 0; }" YAGU_LINKS_STATIC_PIE)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(YAGU_LINKS_STATIC_PIE)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_link_options(-static-pie)
    set(CMAKE_CXX_LINK_OPTIONS_PIE -fPIE -static-pie)
  else()
    add_link_options(-static)
    set(CMAKE_CXX_LINK_OPTIONS_PIE -fPIE -static)
  endif()
endmacro()

# Whether the shipped game can be optimised across files. The 32-bit
# MinGW-w64 linker takes an inline function that an optimised library and a
# plain object both hold for two definitions: a test program made of both
# does not link, so that build optimises file by file.
macro(yagu_check_ipo)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT yagu_ipo_supported OUTPUT yagu_ipo_output LANGUAGES CXX)
  if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(yagu_ipo_supported NO)
  endif()
endmacro()

function(yagu_compiler_workarounds)
  # The memcheck tests run the program under valgrind, which (3.19, Debian
  # 12's) gives up on the DWARF 5 debugging information that clang 14 writes
  # by default.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    foreach(target IN LISTS ARGN)
      target_compile_options(${target} PRIVATE -fdebug-default-version=4)
    endforeach()
  endif()
  # clang's objects for link-time optimisation hold its intermediate code,
  # which the system's linker reads only through the plugin that -flto
  # loads: whatever links the libraries (the tests and the benchmark too)
  # links with it.
  if(yagu_ipo_supported AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    foreach(target IN LISTS ARGN)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        target_link_options(${target} INTERFACE
          "$<${yagu_optimised}:${CMAKE_CXX_COMPILE_OPTIONS_IPO}>")
      endif()
    endforeach()
  endif()
endfunction()
