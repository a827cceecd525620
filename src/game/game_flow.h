// The game's loop: the title screen, nine innings of two halves, pitch after
// pitch, and the verdict. It reads every number the game reads and writes
// every text of the game; its caller only sends what is left in the output
// block once the loop has returned, and, when the game stopped early, ends
// a line a prompt left open and says why on standard error.
#pragma once

#include <cstdint>

#include "game.h"
#include "rules.h"
#include "streams.h"
#include "texts.h"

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

// Seeds the game's generator, prints the title screen, clears the score
// table, draws who bats first and plays the game to its verdict.
game_status run_game(const game_io& io, game_state& game, std::uint32_t seed);
// The nineteen lines of the title and rules screen, as one text.
void print_title_screen(const game_io& io);
// The eighteen half-innings in order, then the verdict.
game_status play_game(const game_io& io, game_state& game, bool player_first);
// Prints the header of half, plays pitches until three outs and prints the
// closing line; the batting side's runs go into the game's score table.
game_status play_half_inning(const game_io& io, game_state& game, half_state half);
