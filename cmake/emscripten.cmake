# Building the game for the web page with Debian's Emscripten. Its linker
# runs node scripts that need Debian's node modules (acorn among them), which
# node finds only through NODE_PATH: set here for the configure's checks, and
# around every link of the build, so that any build tool run in the build
# folder finds them too.
set(YAGU_NODE_PATH /usr/share/nodejs)
set(ENV{NODE_PATH} ${YAGU_NODE_PATH})
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${YAGU_NODE_PATH})
