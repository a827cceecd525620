// The outer frame of a run: title screen, the first-batter draw, nine innings
// of two halves each, and the verdict.
#include "game.h"

// Runs one whole game over a score table shared with the half-inning code: run_game zeroes it,
// score_runs adds to it while play_half_inning runs, and play_game reads only the two totals at
// the end. Each row has one cell more than there are innings, so an inning number indexes its cell
// directly and the total has its own.
std::int32_t score_table[2][innings + 1];

namespace {

// The nineteen lines of the title and rules screen.
constexpr text title_lines[] = {
    text::title_frame, text::title_name,     text::title_empty, text::title_attacker,
    text::title_empty, text::title_defender, text::title_empty, text::title_match,
    text::title_empty, text::title_count,    text::title_frame, text::title_home_run,
    text::title_empty, text::title_hit,      text::title_empty, text::title_single,
    text::title_empty, text::title_foul,     text::title_frame,
};

text verdict(std::int32_t player_total, std::int32_t computer_total)
{
    if (player_total > computer_total) return text::player_wins;
    if (player_total < computer_total) return text::computer_wins;
    return text::draw;
}

}  // namespace

game_status print_title_screen(const game_io& io)
{
    // The sizes are summed first because begin_text needs the room for the whole screen before any
    // line is appended.
    std::size_t size = 0;
    for (const text line : title_lines)
        size += text_of(io.texts, line).size();
    char* place = begin_text(io.out, size);
    if (place == nullptr) return game_status::output_failed;
    text_buffer screen{{place, size}};
    for (const text line : title_lines)
        append_text(screen, text_of(io.texts, line));
    return end_text(io.out, screen.size) ? game_status::ok : game_status::output_failed;
}

game_status play_game(const game_io& io, bool player_first)
{
    // The side that bats in the top halves fields in the bottom halves.
    for (int inning = 1; inning <= innings; ++inning) {
        for (const bool top_half : {true, false}) {
            // With player_first false, the player fields in the top half and bats in the bottom.
            const bool player_attacks = top_half ? player_first : !player_first;
            const game_status status = play_half_inning(io, inning, player_attacks, top_half);
            // Ended input or a failed stream stops the game here, so no verdict is written.
            if (status != game_status::ok) return status;
        }
    }
    const text result =
        verdict(score_table[player_row][total_cell], score_table[computer_row][total_cell]);
    return write_text(io.out, text_of(io.texts, result)) ? game_status::ok
                                                         : game_status::output_failed;
}

game_status run_game(const game_io& io, std::uint32_t seed)
{
    seed_random(seed);
    if (print_title_screen(io) != game_status::ok) return game_status::output_failed;
    // The table outlives a run, so old runs would otherwise count in this game.
    for (auto& row : score_table) {
        for (auto& cell : row)
            cell = 0;
    }
    // An odd draw, such as 7, lets the player bat first.
    const bool player_first = next_random() % 2 == 1;
    return play_game(io, player_first);
}
