// What a game keeps from its first pitch to its verdict, what it reads and
// writes through, and how it came to its end. The caller owns all of it, so
// games side by side never touch each other.
#pragma once

#include <cstdint>

#include "board.h"
#include "random.h"
#include "scores.h"
#include "streams.h"
#include "texts.h"

struct game_state {
    score_table scores{};
    random_source random;
    board_cache boards[2]{};  // indexed by top_half
};

// What the game reads from and writes to, and in which encoding.
struct game_io {
    input_stream& in;
    output_stream& out;
    const text_table& texts;
};

// How a game, or any step of it, came to its end.
enum class game_status : std::uint8_t {
    ok,             // went on to its end; for a whole game, the verdict is out
    input_ended,    // standard input ended before the verdict
    input_failed,   // standard input could not be read
    output_failed,  // a write to standard output failed
};
