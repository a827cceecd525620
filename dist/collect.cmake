# Collects a release from the builds in WORK_DIR into DIST_DIR:
#   cmake -D SOURCE_DIR=... -D WORK_DIR=... -D DIST_DIR=... -D VERSION=...
#         -D SOURCE_DATE_EPOCH=... -D ZIP=... -D TAR=... -D GZIP=...
#         -D SHA256SUM=... -P collect.cmake
# Run with TZ=UTC, since a ZIP keeps local times.
#
# The Debian packages go as cpack made them. An archive is made again from
# what cpack put in it, so that nothing of the machine that built it stays:
# its names in sorted order, every owner 0, every time the release's, every
# mode rw-r--r-- or rwxr-xr-x whatever the umask was, and gzip with no name
# or time of its own; a ZIP with no extra fields (zip -X), which would keep
# owners and times of their own.
file(REMOVE_RECURSE "${DIST_DIR}")
file(MAKE_DIRECTORY "${DIST_DIR}")
set(scratch "${WORK_DIR}/collect")
file(REMOVE_RECURSE "${scratch}")

function(must_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}")
  endif()
endfunction()

# The one package a build made, of the given extension.
function(built_package build extension out)
  file(GLOB packages "${WORK_DIR}/${build}/packages/*.${extension}")
  list(LENGTH packages count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${build}: expected one .${extension}, found: ${packages}")
  endif()
  set(${out} "${packages}" PARENT_SCOPE)
endfunction()

# Every file under folder, sorted, by its path from there.
function(files_under folder out)
  file(GLOB_RECURSE files RELATIVE "${folder}" "${folder}/*")
  list(SORT files)
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# Modes and times as the release has them.
function(settle folder)
  must_run(chmod -R u+rwX,go=rX "${folder}")
  must_run(find "${folder}" -exec touch -h -d "@${SOURCE_DATE_EPOCH}" {} +)
endfunction()

# NAME.tar.gz of the folder scratch/NAME.
function(make_tar_gz name)
  settle("${scratch}/${name}")
  execute_process(
    COMMAND "${TAR}" --create --format=gnu --sort=name --owner=0 --group=0 --numeric-owner
      "--mtime=@${SOURCE_DATE_EPOCH}" -C "${scratch}" "${name}"
    COMMAND "${GZIP}" -9n
    OUTPUT_FILE "${DIST_DIR}/${name}.tar.gz"
    RESULTS_VARIABLE statuses)
  if(NOT statuses STREQUAL "0;0")
    message(FATAL_ERROR "${name}.tar.gz: tar and gzip ended with ${statuses}")
  endif()
endfunction()

# NAME.zip of the folder scratch/NAME: its files, no folder entries.
function(make_zip name)
  settle("${scratch}/${name}")
  files_under("${scratch}" files)
  list(FILTER files INCLUDE REGEX "^${name}/")
  must_run("${ZIP}" -X -D -q -9 "${DIST_DIR}/${name}.zip" ${files}
    WORKING_DIRECTORY "${scratch}")
endfunction()

# The archive a build's cpack made, unpacked into scratch, where its one
# folder is; that folder's name.
function(unpack_package build extension out)
  built_package(${build} ${extension} package)
  file(MAKE_DIRECTORY "${scratch}/${build}")
  file(ARCHIVE_EXTRACT INPUT "${package}" DESTINATION "${scratch}/${build}")
  file(GLOB top RELATIVE "${scratch}/${build}" "${scratch}/${build}/*")
  list(LENGTH top count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${package}: expected one folder, found: ${top}")
  endif()
  file(RENAME "${scratch}/${build}/${top}" "${scratch}/${top}")
  set(${out} "${top}" PARENT_SCOPE)
endfunction()

foreach(arch amd64 arm64 armhf i386)
  built_package(deb-${arch} deb package)
  file(COPY "${package}" DESTINATION "${DIST_DIR}")
endforeach()

foreach(arch x86_64 aarch64 armhf i686 riscv64)
  unpack_package(static-${arch} tar.gz name)
  make_tar_gz(${name})
endforeach()

foreach(windows win64 win32)
  unpack_package(${windows} zip name)
  make_zip(${name})
endforeach()

set(web yagu-${VERSION}-web)
file(COPY "${WORK_DIR}/web/site/" DESTINATION "${scratch}/${web}")
make_zip(${web})

# The release notes: the newest entry of NEWS, up to the next heading.
file(READ "${SOURCE_DIR}/NEWS" news)
string(REGEX MATCH "^yagu [^\n]*\n(\n|[ \t][^\n]*\n)*" notes "${news}")
string(REGEX REPLACE "\n+$" "\n" notes "${notes}")
file(WRITE "${DIST_DIR}/yagu-${VERSION}-NEWS.txt" "${notes}")

files_under("${DIST_DIR}" released)
execute_process(COMMAND "${SHA256SUM}" ${released} WORKING_DIRECTORY "${DIST_DIR}"
  OUTPUT_FILE "${scratch}/SHA256SUMS" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "sha256sum: ${status}")
endif()
file(RENAME "${scratch}/SHA256SUMS" "${DIST_DIR}/SHA256SUMS")
settle("${DIST_DIR}")
file(REMOVE_RECURSE "${scratch}")
message(STATUS "The release is in ${DIST_DIR}:")
foreach(file IN LISTS released ITEMS SHA256SUMS)
  message(STATUS "  ${file}")
endforeach()
