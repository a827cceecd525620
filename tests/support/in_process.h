// Playing yagu inside the test process: the real game on in-memory streams,
// with a chosen seed, and input scripted from the game's own generator.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game.h"
#include "game_flow.h"
#include "support/memory_streams.h"

// How test names and messages show an encoding.
inline void PrintTo(text_encoding encoding, std::ostream* out)
{
    *out << (encoding == text_encoding::utf8 ? "UTF-8" : "CP949");
}

// The game's UTF-8 texts with some of them replaced, packed as the game
// packs its own: a table whose texts differ, to show where a text comes from.
template <std::size_t count>
consteval text_table texts_with(const std::array<text_entry, count>& replaced)
{
    text_entry entries[text_count]{};
    for (std::size_t i = 0; i < text_count; ++i)
        entries[i] = text_source[i];
    for (const text_entry& entry : replaced)
        entries[static_cast<std::size_t>(entry.id)] = entry;
    return table_of(entries);
}

struct game_run {
    std::string output;
    game_status status;
    game_state game;  // as the game left it
};

game_run play_in_process(std::uint32_t seed, std::string_view input,
                         text_encoding encoding = text_encoding::utf8);

// A game played in-process, with its own state, texts and streams:
// unbuffered output by default, so that output holds every text as soon as
// it is written.
struct in_process_game {
    explicit in_process_game(std::string_view input, text_encoding encoding = text_encoding::utf8,
                             bool buffered = false)
        : in(input), out(buffered), io{in.stream, out.stream, texts_in(encoding)}
    {
    }
    memory_input in;
    string_output out;
    game_io io;
    game_state game{};
};

// Which of the three positions a scripted pitch makes equal.
struct pitch_pattern {
    bool equal[3];
};

inline constexpr pitch_pattern home_run_pitch{{true, true, true}};
inline constexpr pitch_pattern hit_pitch{{true, true, false}};
inline constexpr pitch_pattern strike_pitch{{true, false, false}};
inline constexpr pitch_pattern ball_pitch{{false, true, false}};
inline constexpr pitch_pattern fly_out_pitch{{false, false, true}};
inline constexpr pitch_pattern foul_pitch{{false, false, false}};

// Input for the pitches that follow on this generator, seeded as the game's
// is: equal positions get the computer's number, the others a different one,
// whoever bats. The generator's own results are pinned in random_test.cpp.
std::string script_pitches(random_source& random, const std::vector<pitch_pattern>& pitches);

// The game's generator as a game on seed stands after draws results.
random_source generator_after(std::uint32_t seed, std::size_t draws);

// Input for a whole game on this seed whose pitches compare as the patterns say.
std::string script_input(std::uint32_t seed, const std::vector<pitch_pattern>& pitches);

// Lines of three random numbers 0 to 4, one line a pitch: with a few
// thousand, any game comes to its end.
std::string random_input(std::uint32_t seed, int pitches);

// How often a text occurs in another.
std::size_t count_of(std::string_view haystack, std::string_view needle);

std::string read_file(const std::string& path);
