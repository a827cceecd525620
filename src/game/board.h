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

// The board of one half with every number a single digit, composed once from
// the texts: a pitch copies it and puts its digits in at the noted places.
// Beside it, the same board with the scores it last showed put in: most
// pitches score nothing, so the scores seldom need putting in again.
struct board_template {
    std::array<char, 1024> bytes;
    std::uint16_t size;
    std::uint16_t picture_at;  // where the field picture starts
    std::array<std::uint16_t, board_number_count> number_at;

    std::array<char, 1024> scored_bytes;
    score_table scored;  // the scores in scored_bytes
    bool scored_ready;   // scored_bytes holds them
    bool scores_fit;     // every one of them is a single digit
};

// The templates of both halves, indexed by top_half.
struct board_templates {
    board_template halves[2];
    bool ready;  // false until prepared, or when the texts fit no template
};

// Makes the templates from the texts; boards come out the same without them,
// only slower.
void prepare_boards(board_templates& boards, const text_table& texts);

// Composes the board of the running half-inning into buffer.
void render_board(text_buffer& buffer, board_templates& boards, const text_table& texts,
                  const score_table& scores, int inning, bool top_half, const half_state& state);

// Writes the board as one text; false when the output has failed.
bool print_board(output_stream& out, board_templates& boards, const text_table& texts,
                 const score_table& scores, int inning, bool top_half, const half_state& state);
