// The board shown after every pitch: the inning, the scoreboard of both
// sides, the field picture and the count.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "compose.h"
#include "scores.h"
#include "streams.h"
#include "texts.h"

// How many numbers a board shows: the inning, both rows of the scoreboard
// (innings 1 to 9, then the total), then balls, strikes and outs.
inline constexpr std::size_t board_number_count = 1 + 2 * (innings + 1) + 3;
inline constexpr std::size_t board_template_room = 1024;

// The board of one half with every number a single digit, made from the
// texts when the program is compiled: a pitch copies it and puts its digits
// in at the noted places.
struct board_template {
    std::array<char, board_template_room> bytes;
    std::uint16_t size;
    std::uint16_t picture_at;  // where the field picture starts
    std::array<std::uint16_t, board_number_count> number_at;
};

// A game's copy of a template with the scores it last showed put in: most
// pitches score nothing, so the scores seldom need putting in again.
struct board_cache {
    std::array<char, board_template_room> bytes;
    const board_template* made_from;  // null until the first board
    score_table scores;               // the scores in bytes
    bool scores_fit;                  // every one of them is a single digit
};

// Composes the board of the running half-inning into buffer, by the
// template of the texts' encoding and the half's cache when the scores fit
// it, by the texts alone otherwise: the bytes are the same.
void render_board(text_buffer& buffer, board_cache& cache, const text_table& texts,
                  const score_table& scores, int inning, bool top_half, const half_state& state);

// Writes the board as one text; false when the output has failed.
bool print_board(output_stream& out, board_cache& cache, const text_table& texts,
                 const score_table& scores, int inning, bool top_half, const half_state& state);
