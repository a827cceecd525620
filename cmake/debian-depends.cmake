# The Depends field of a cross-built Debian package, read by cpack as its
# project's own settings. dpkg-shlibdeps knows the libraries of this
# machine's architecture alone: the cross compilers' libraries belong to
# packages such as libc6-arm64-cross, which no machine of that architecture
# has. The program needs glibc, and on some processors the GCC runtime
# (libgcc_s, for division and unwinding on 32-bit ARM): each becomes its
# Debian package at the newest symbol version that the program asks of it,
# as the libraries' own symbol files give it. Given YAGU_READELF and
# YAGU_PROGRAM.
execute_process(COMMAND "${YAGU_READELF}" --dynamic --version-info "${YAGU_PROGRAM}"
  OUTPUT_VARIABLE elf RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf ${YAGU_PROGRAM}: ${status}")
endif()

# libc6 always: glibc's loader and C library come together.
set(packages libc6)
set(libc6_versions GLIBC)
set(libgcc-s1_versions GCC)
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" needed "${elf}")
foreach(entry IN LISTS needed)
  string(REGEX REPLACE ".*\\[([^]]+)\\]$" "\\1" library "${entry}")
  if(library MATCHES "^(libc\\.so\\.6|libm\\.so\\.6|ld-linux[-a-z0-9_.]*\\.so\\.[0-9]+)$")
    # glibc's
  elseif(library STREQUAL "libgcc_s.so.1")
    list(APPEND packages libgcc-s1)
  else()
    message(FATAL_ERROR "${YAGU_PROGRAM} needs ${library}, which no known package holds")
  endif()
endforeach()
list(REMOVE_DUPLICATES packages)

set(depends "")
foreach(package IN LISTS packages)
  string(REGEX MATCHALL "${${package}_versions}_[0-9]+(\\.[0-9]+)*" versions "${elf}")
  list(TRANSFORM versions REPLACE "^[A-Z]+_" "")
  list(SORT versions COMPARE NATURAL ORDER DESCENDING)
  if(versions)
    list(GET versions 0 newest)
    list(APPEND depends "${package} (>= ${newest})")
  else()
    list(APPEND depends "${package}")
  endif()
endforeach()
list(JOIN depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
