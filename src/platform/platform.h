// What a platform supplies to the game: its console's standard streams, the
// encoding each shows, and the clock. A platform is one file that defines
// all of it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "streams.h"
#include "texts.h"

// How the console was found: whether standard output goes to a file or a
// pipe (then it is buffered in blocks) and the encoding each stream shows.
struct console_setup {
    bool output_buffered;
    text_encoding output_encoding;
    text_encoding error_encoding;
};

// Readies the standard streams, once, before anything is read or written.
console_setup open_console();

// Once the game has ended, whatever its exit status, lets the player read
// its last screen before a console window that closes with the program goes
// (Windows waits for Enter there); nothing elsewhere.
void close_console();

// Standard input and standard output as the game's streams read and write
// them: a read_function and a write_function (streams.h), which need no
// source or sink of their own, so they take nullptr. read_input reads what
// standard input has, up to size bytes: the count, 0 at the end of the
// input, or minus the errno value when it cannot be read. write_output
// writes all of bytes: 0, or the errno value that stopped it.
long read_input(void* source, char* bytes, std::size_t size);
int write_output(void* sink, const char* bytes, std::size_t size);

// Writes all of bytes to standard error, as write_output does.
int write_error(const char* bytes, std::size_t size);

// Seconds since 1970-01-01 00:00:00 UTC, cut to 32 bits.
std::uint32_t clock_seconds();
