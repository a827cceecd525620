// The game's own two streams: a reader of numbers over a block that a read
// function fills, and a block of output that a write function sends on. They
// know bytes only: what goes into the output block is composed there by
// compose.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Standard input as the game sees it: a block filled by a read function,
// which gives the count of bytes read, 0 at the end of the input, or minus
// the errno value when the input cannot be read.
using read_function = long (*)(void* source, char* bytes, std::size_t size);

struct input_stream {
    read_function read;
    void* source;
    std::span<char> block;
    const char* next = nullptr;  // the bytes of the block not read yet
    const char* end = nullptr;
    bool ended = false;
    int error = 0;  // why the input could not be read; 0 if it just ended
};

// Standard output: texts gather in a block that a write function sends on;
// it gives 0, or the errno value that stopped it. Buffered (a file or a
// pipe), the block goes out when it is full and at the end; unbuffered (a
// terminal), every text goes out in one write as soon as it is complete.
using write_function = int (*)(void* sink, const char* bytes, std::size_t size);

struct output_stream {
    write_function write;
    void* sink;
    std::span<char> block;
    bool buffered;
    std::size_t used = 0;
    int error = 0;          // the first failure; nothing is written after it
    bool mid_line = false;  // what was sent last ends inside a line
};

// The largest text the game composes: a board, whatever its scores. The
// title screen is about half of it.
inline constexpr std::size_t largest_text = 2048;

// An output stream over block. A block that cannot hold the largest text is
// refused: the stream is made failed (EINVAL), so nothing is ever written.
output_stream make_output_stream(write_function write, void* sink, std::span<char> block,
                                 bool buffered);

enum class read_status : std::uint8_t {
    number,        // a number was read into value
    not_a_number,  // the input held something else; its line is discarded
    end,           // the input ended
    failed,        // the input could not be read
};

// Reads one decimal integer: skips white space, takes one optional sign and
// the digits up to the first non-digit, which stays in the input. A number
// beyond 32 bits is taken as the nearest 32-bit limit.
read_status read_number(input_stream& in, std::int32_t& value);

// Sends whatever is still in the block; false when the output has failed.
bool flush_output(output_stream& out);

// Sends what waits in the block, so that size more bytes fit after it; size
// beyond the whole block fails the output (ENOBUFS) instead.
void make_room(output_stream& out, std::size_t size);
