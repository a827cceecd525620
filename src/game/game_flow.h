// One whole game: the title screen, the first-batter draw, nine innings of
// two halves each, and the verdict.
#pragma once

#include <cstdint>

#include "game.h"

// Seeds the game's generator, prints the title screen, clears the score
// table, draws who bats first and plays the game to its verdict.
game_status run_game(const game_io& io, game_state& game, std::uint32_t seed);
// The nineteen lines of the title and rules screen, as one text.
game_status print_title_screen(const game_io& io);
// The eighteen half-innings in order, then the verdict.
game_status play_game(const game_io& io, game_state& game, bool player_first);
