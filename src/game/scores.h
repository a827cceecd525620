// The numbers a game keeps: the runs of both sides, inning by inning, and
// the counters of the half-inning being played.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int computer_row = 0;
inline constexpr int player_row = 1;
inline constexpr int innings = 9;
inline constexpr int total_cell = 0;
inline constexpr int max_runners = 3;

// The batting side's row: the player's when the player bats.
constexpr int batting_row(bool player_attacks)
{
    return player_attacks ? player_row : computer_row;
}

// Runs of both sides, by row: cell 0 is the total, cells 1 to 9 the innings.
using score_table = std::array<std::array<std::int32_t, innings + 1>, 2>;

// Every cell back to 0, as at the start of a game.
void clear_scores(score_table& scores);

// Adds runs to a side's total and to its cell of the inning; both stop at
// the largest 32-bit value rather than wrap.
void score_runs(score_table& scores, int row, int inning, std::int32_t runs);

// The counters of one half-inning.
struct half_state {
    std::int32_t balls = 0;    // 0..3
    std::int32_t strikes = 0;  // 0..2
    std::int32_t outs = 0;     // 0..3
    std::int32_t runners = 0;  // 0..3, filling first, second, third
};
