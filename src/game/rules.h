// The rules of the game: the half-inning being played, the runs of both
// sides, and what the numbers of a pitch make of them. Nothing here knows a
// text or a stream: what the player sees of a play is the board's and the
// messages' business.
#pragma once

#include <array>
#include <cstdint>

// Every number of the game is a std::int32_t, and every row of them a
// std::array.
inline constexpr std::int32_t innings = 9;
inline constexpr std::int32_t max_runners = 3;
inline constexpr std::int32_t outs_per_half = 3;
inline constexpr std::int32_t numbers_per_pitch = 3;
inline constexpr std::int32_t number_choices = 5;  // every number is 0 to 4

// The runs of one side, inning by inning (inning 1 first), and their total.
struct side_score {
    std::array<std::int32_t, innings> by_inning{};
    std::int32_t total = 0;
    bool operator==(const side_score&) const = default;
};

struct score_table {
    side_score computer;
    side_score player;
    bool operator==(const score_table&) const = default;
};

// The half-inning being played: which one, who bats, and its counters.
struct half_state {
    std::int32_t inning = 1;  // 1..9
    bool top_half = true;     // else the bottom half
    bool player_attacks = true;
    std::int32_t balls = 0;    // 0..3
    std::int32_t strikes = 0;  // 0..2
    std::int32_t outs = 0;     // 0..3
    std::int32_t runners = 0;  // 0..3, filling first, second, third
    bool operator==(const half_state&) const = default;
};

// A fresh half-inning. The side that bats in the top halves fields in the
// bottom halves.
half_state begin_half(std::int32_t inning, bool top_half, bool player_first);

constexpr bool half_over(const half_state& half)
{
    return half.outs == outs_per_half;
}

// Adds runs to the batting side's total and to its cell of this inning;
// both stop at the largest 32-bit value rather than wrap.
void score_runs(score_table& scores, const half_state& half, std::int32_t runs);

// One side's numbers of a pitch, for positions 1 to 3.
using pitch_numbers = std::array<std::int32_t, numbers_per_pitch>;

// How a pitch's numbers compare: the count of equal positions and, when
// exactly one is equal, its position (1 to 3; otherwise 0).
struct pitch_match {
    std::int32_t matches;
    std::int32_t position;
};

pitch_match compare_numbers(const pitch_numbers& attack, const pitch_numbers& defend);

// Everything a pitch can come to.
enum class pitch_play : std::uint8_t {
    home_run,
    hit,
    strike,
    strikeout,
    ball,
    walk,
    fly_out,
    foul,
};

// What one pitch did: its play, the half-inning after it and the runs the
// batting side scored.
struct pitch_result {
    pitch_play play;
    half_state after;
    std::int32_t runs;
};

pitch_result resolve_pitch(pitch_match match, half_state half);

enum class verdict : std::uint8_t { player_wins, computer_wins, draw };

// After nine innings the higher total wins; equal totals are a draw.
verdict decide_verdict(const score_table& scores);
