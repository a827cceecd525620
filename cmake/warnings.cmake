# Compiler warnings for every target of the project, as errors when asked.
add_library(yagu_warnings INTERFACE)
if(MSVC)
  target_compile_options(yagu_warnings INTERFACE /W4 /utf-8 /permissive-)
  # Standard C functions such as strerror and getenv stay as they are: their
  # _s replacements are not portable.
  target_compile_definitions(yagu_warnings INTERFACE _CRT_SECURE_NO_WARNINGS)
  if(YAGU_WARNINGS_AS_ERRORS)
    target_compile_options(yagu_warnings INTERFACE /WX)
  endif()
else()
  target_compile_options(yagu_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
  if(YAGU_WARNINGS_AS_ERRORS)
    target_compile_options(yagu_warnings INTERFACE -Werror)
  endif()
endif()
