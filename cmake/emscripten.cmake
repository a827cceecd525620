# Building the game for the web page with Debian's Emscripten. Its own
# toolchain file lies beside emcc's wrapper, under /usr/share/emscripten.
# Its linker runs node scripts that need Debian's node modules (acorn among
# them), which node finds only through NODE_PATH: set here for the
# configure's checks, and around every link of the build, so that any build
# tool run in the build folder finds them too.
find_program(YAGU_EMCC emcc NO_CMAKE_FIND_ROOT_PATH)
set(yagu_emscripten_root /usr/share/emscripten)
if(YAGU_EMCC)
  get_filename_component(yagu_emcc_target ${YAGU_EMCC} REALPATH)
  get_filename_component(yagu_emscripten_root ${yagu_emcc_target} DIRECTORY)
endif()
find_path(YAGU_EMSCRIPTEN_PLATFORM_DIR Emscripten.cmake
  PATHS ${yagu_emscripten_root}/cmake/Modules/Platform
    /usr/share/emscripten/cmake/Modules/Platform
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
  DOC "The folder of Emscripten's own toolchain file, Emscripten.cmake")
if(NOT EXISTS "${YAGU_EMSCRIPTEN_PLATFORM_DIR}/Emscripten.cmake")
  if(NOT YAGU_EMSCRIPTEN_PLATFORM_DIR)
    set(YAGU_EMSCRIPTEN_PLATFORM_DIR ${yagu_emscripten_root}/cmake/Modules/Platform)
  endif()
  message(FATAL_ERROR "Emscripten.cmake, Emscripten's toolchain file, is not in "
    "${YAGU_EMSCRIPTEN_PLATFORM_DIR}: install emscripten (apt-get install emscripten), "
    "or name its folder with -DYAGU_EMSCRIPTEN_PLATFORM_DIR=...")
endif()

set(YAGU_NODE_PATH /usr/share/nodejs)
set(ENV{NODE_PATH} ${YAGU_NODE_PATH})
include(${YAGU_EMSCRIPTEN_PLATFORM_DIR}/Emscripten.cmake)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${YAGU_NODE_PATH})
