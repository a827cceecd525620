// The game's own two streams: a reader of numbers over a block that a read
// function fills, and a writer of whole texts into a block that a write
// function sends on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "compose.h"
#include "texts.h"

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
// it gives 0, or the errno value that stopped it. Unbuffered, every text
// goes out whole in one write as soon as it is complete.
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

// Room in the output block for a text of at most size bytes, to compose it
// in place; no room at all when the output has failed. A size beyond the
// block fails the output (ENOBUFS).
text_buffer begin_text(output_stream& out, std::size_t size);
// Completes the text composed there. A text that overflowed its room fails
// the output (ENOBUFS): it is never sent cut short.
void end_text(output_stream& out, const text_buffer& text);
// Sends whatever is still in the block; false when the output has failed.
bool flush_output(output_stream& out);

// Ends the line that unbuffered output left open, as a prompt does, so that
// what comes next on the same terminal starts a line of its own. Buffered
// output, a file or a pipe, keeps its bytes as they are.
bool end_open_line(output_stream& out, const text_table& texts);

// Writes a whole text. A failure sticks in out.error, and nothing is
// written after it.
void write_text(output_stream& out, std::string_view text);
