# The files of the Debian package that Debian's own formats make of the
# project's: run by cpack as it installs the package's component, never by a
# configure. Given
#   YAGU_SOURCE_DIR          where LICENSE and NEWS are
#   YAGU_DEBIAN_DIR          where the files go
#   YAGU_MAN_DIR, YAGU_MAN_PAGES
#                            the built manual pages, by their path under it
#   YAGU_PACKAGE_MAINTAINER  who signs the changelog
# it writes copyright, changelog.gz and man/PAGE.gz for each page.

# Debian compresses manual pages and changelogs with gzip -9n: the best
# compression, and no file name or time stamp inside.
find_program(YAGU_GZIP gzip REQUIRED)
function(yagu_gzip from to)
  get_filename_component(folder "${to}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  execute_process(COMMAND "${YAGU_GZIP}" -9nc "${from}" OUTPUT_FILE "${to}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${from}: ${status}")
  endif()
endfunction()

# Debian's copyright file in its machine-readable format, from LICENSE:
# the holders from its copyright line, and the text after it, which Debian
# calls the Expat licence; an empty line in a field is a lone full stop.
file(READ "${YAGU_SOURCE_DIR}/LICENSE" licence)
if(NOT licence MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
  message(FATAL_ERROR "LICENSE: no copyright line followed by the licence text")
endif()
set(holders "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" licence_text "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " licence_text "${licence_text}")
file(WRITE "${YAGU_DEBIAN_DIR}/copyright"
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: yagu\n"
  "\n"
  "Files: *\n"
  "Copyright: ${holders}\n"
  "License: Expat\n"
  " ${licence_text}\n")

# The changelog is NEWS in Debian's format. Every entry of NEWS starts with
# a heading "yagu VERSION (Day, DD Mon YYYY)", the date as Debian's
# changelog writes it; the maintainer signs the entry at midnight UTC of
# that day, and each later entry of the same day a minute after the one
# before it, since the entries of a changelog follow one another in time.
file(READ "${YAGU_SOURCE_DIR}/NEWS" news)
set(heading "yagu ([^ \n]+) \\(([A-Z][a-z][a-z], [0-9][0-9] [A-Z][a-z][a-z] [0-9][0-9][0-9][0-9])\\)\n")
string(REGEX MATCHALL "yagu [^ \n]+ \\([A-Z][a-z][a-z], [0-9][0-9] [A-Z][a-z][a-z] [0-9][0-9][0-9][0-9]\\)\n"
  headings "${news}")
set(dates "")
foreach(line IN LISTS headings)
  string(REGEX REPLACE "^.*\\((.*)\\)\n$" "\\1" date "${line}")
  list(APPEND dates "${date}")
endforeach()
set(changelog "")
while(news MATCHES "^${heading}")
  set(version "${CMAKE_MATCH_1}")
  set(date "${CMAKE_MATCH_2}")
  # The minute: how many older entries share the day.
  list(POP_FRONT dates)
  set(older 0)
  foreach(older_date IN LISTS dates)
    if(older_date STREQUAL date)
      math(EXPR older "${older} + 1")
    endif()
  endforeach()
  if(older LESS 10)
    set(older "0${older}")
  endif()
  string(LENGTH "${CMAKE_MATCH_0}" length)
  string(SUBSTRING "${news}" ${length} -1 news)
  # The entry runs up to the next heading, at the start of a line.
  if(news MATCHES "\n(${heading})")
    string(FIND "${news}" "\n${CMAKE_MATCH_1}" end)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${news}" 0 ${end} changes)
    string(SUBSTRING "${news}" ${end} -1 news)
  else()
    set(changes "${news}")
    set(news "")
  endif()
  string(REGEX REPLACE "^\n+" "" changes "${changes}")
  string(REGEX REPLACE "\n+$" "" changes "${changes}")
  if(NOT changelog STREQUAL "")
    string(APPEND changelog "\n")
  endif()
  string(APPEND changelog
    "yagu (${version}) unstable; urgency=medium\n"
    "\n"
    "${changes}\n"
    "\n"
    " -- ${YAGU_PACKAGE_MAINTAINER}  ${date} 00:${older}:00 +0000\n")
endwhile()
if(changelog STREQUAL "" OR NOT news STREQUAL "")
  message(FATAL_ERROR "NEWS: every entry starts with a line \"yagu VERSION (Day, DD Mon YYYY)\"")
endif()
file(WRITE "${YAGU_DEBIAN_DIR}/changelog" "${changelog}")
yagu_gzip("${YAGU_DEBIAN_DIR}/changelog" "${YAGU_DEBIAN_DIR}/changelog.gz")

foreach(page IN LISTS YAGU_MAN_PAGES)
  yagu_gzip("${YAGU_MAN_DIR}/${page}" "${YAGU_DEBIAN_DIR}/man/${page}.gz")
endforeach()
