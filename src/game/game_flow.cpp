// The outer frame of a run: title screen, the first-batter draw, nine innings
// of two halves each, and the verdict.
#include "game_flow.h"

#include "half_inning.h"

namespace {

// The nineteen lines of the title and rules screen.
constexpr text_id title_lines[] = {
    text_id::title_frame, text_id::title_name,     text_id::title_empty, text_id::title_attacker,
    text_id::title_empty, text_id::title_defender, text_id::title_empty, text_id::title_match,
    text_id::title_empty, text_id::title_count,    text_id::title_frame, text_id::title_home_run,
    text_id::title_empty, text_id::title_hit,      text_id::title_empty, text_id::title_single,
    text_id::title_empty, text_id::title_foul,     text_id::title_frame,
};

text_id verdict(std::int32_t player_total, std::int32_t computer_total)
{
    if (player_total > computer_total) return text_id::player_wins;
    if (player_total < computer_total) return text_id::computer_wins;
    return text_id::draw;
}

}  // namespace

game_status print_title_screen(const game_io& io)
{
    std::size_t size = 0;
    for (const text_id line : title_lines)
        size += text_of(io.texts, line).size();
    text_buffer screen = begin_text(io.out, size);
    for (const text_id line : title_lines)
        append_text(screen, text_of(io.texts, line));
    return end_text(io.out, screen) ? game_status::ok : game_status::output_failed;
}

game_status play_game(const game_io& io, game_state& game, bool player_first)
{
    // The side that bats in the top halves fields in the bottom halves.
    for (int inning = 1; inning <= innings; ++inning) {
        for (const bool top_half : {true, false}) {
            const bool player_attacks = top_half ? player_first : !player_first;
            const game_status status = play_half_inning(io, game, inning, player_attacks, top_half);
            if (status != game_status::ok) return status;
        }
    }
    const text_id result =
        verdict(game.scores[player_row][total_cell], game.scores[computer_row][total_cell]);
    return write_text(io.out, text_of(io.texts, result)) ? game_status::ok
                                                         : game_status::output_failed;
}

game_status run_game(const game_io& io, game_state& game, std::uint32_t seed)
{
    seed_random(game.random, seed);
    if (print_title_screen(io) != game_status::ok) return game_status::output_failed;
    clear_scores(game.scores);
    const bool player_first = next_random(game.random) % 2 == 1;
    return play_game(io, game, player_first);
}
