// The game's own streams over memory, for playing it inside a test program:
// input from bytes the caller keeps, output into a string or only counted.
// The input and the counting output never touch the heap, so that the
// allocation test, the benchmark and the fuzzer measure the game alone.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "streams.h"

// Reads bytes that outlive it, at most block_size at a time.
struct memory_input {
    explicit memory_input(std::string_view bytes, std::size_t block_size = 4096);
    memory_input(const memory_input&) = delete;
    memory_input& operator=(const memory_input&) = delete;

    // Starts over from the first byte.
    void rewind();
    // What the game has not read yet.
    std::string rest() const;

    std::string_view bytes;
    std::size_t at = 0;
    std::array<char, 4096> block;
    input_stream stream;
};

// Keeps what is written, and the size of every write. Buffered, it gathers
// texts in a block as a file would; unbuffered, each text is one write, as on
// a terminal. Given a budget, it fails like a full disk once a write would go
// beyond it.
struct string_output {
    explicit string_output(bool buffered = false,
                           std::size_t budget = std::numeric_limits<std::size_t>::max(),
                           std::size_t block_size = 4096);
    string_output(const string_output&) = delete;
    string_output& operator=(const string_output&) = delete;

    // Everything written, after sending what waits in the block.
    const std::string& flushed();

    std::string text;
    std::vector<std::size_t> writes;
    std::size_t budget;
    std::vector<char> block;
    output_stream stream;
};

// Counts what is written and keeps none of it; with a budget, it fails like
// a full disk once a write would go beyond it.
struct counting_output {
    explicit counting_output(std::size_t budget = std::numeric_limits<std::size_t>::max());
    counting_output(const counting_output&) = delete;
    counting_output& operator=(const counting_output&) = delete;

    std::size_t written = 0;
    std::size_t budget;
    std::array<char, 4096> block;
    output_stream stream;
};
