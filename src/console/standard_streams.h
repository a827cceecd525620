// Inside the console layer: the game's streams and standard error over the
// standard file descriptors, the same on every platform; each platform
// supplies the raw reads and writes below.
#pragma once

#include <cstddef>

#include "console/console.h"

// Writes all of bytes, however the system splits it; 0 or the errno value.
int write_all(int fd, const char* bytes, std::size_t size);

// Reads what is there, up to size bytes; the count, 0 at the end of the
// input, or minus the errno value when the input cannot be read.
long read_some(int fd, char* bytes, std::size_t size);

// Streams over fds 0 and 1. Unbuffered output sends each text as soon as it
// is complete, so that it is on screen when its write returns.
console open_standard_streams(bool buffered_output);
