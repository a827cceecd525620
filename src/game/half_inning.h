// One half of an inning, pitch after pitch until three outs, and the rules
// that turn a pitch's numbers into a play.
#pragma once

#include <array>
#include <cstdint>

#include "game.h"
#include "scores.h"
#include "texts.h"

// Prints the header, plays pitches until three outs and prints the closing
// line; the batting side's runs go into the game's score table.
game_status play_half_inning(const game_io& io, game_state& game, int inning, bool player_attacks,
                             bool top_half);

// How a pitch's numbers compare: the count of equal positions and, when
// exactly one is equal, its position (1 to 3; otherwise 0).
struct pitch_match {
    int matches;
    int position;
};

pitch_match compare_numbers(const std::int32_t (&attack)[3], const std::int32_t (&defend)[3]);

// What one pitch did: the half-inning's counters after it, the one or two
// messages it prints, and the runs the batting side scored.
struct pitch_result {
    half_state state;
    std::array<text_id, 2> messages;
    int message_count;
    std::int32_t runs;
};

pitch_result resolve_pitch(pitch_match match, half_state state);
