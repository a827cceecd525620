// One half of an inning, pitch after pitch until three outs: the player's
// three numbers against the computer's, the play they make, and the board.
#include "console/console.h"
#include "game.h"

namespace {

constexpr int balls_for_walk = 4;
constexpr int strikes_for_out = 3;
constexpr int outs_per_half = 3;
constexpr int max_runners = 3;
constexpr int numbers_per_pitch = 3;
constexpr int number_choices = 5;

constexpr text number_prompts[numbers_per_pitch] = {text::number_prompt_1, text::number_prompt_2,
                                                    text::number_prompt_3};

constexpr text field_pictures[max_runners + 1] = {text::field_0_runners, text::field_1_runner,
                                                  text::field_2_runners, text::field_3_runners};

text header_for(int player_attacks, int top_half)
{
    if (player_attacks) return top_half ? text::header_top_attack : text::header_bottom_attack;
    return top_half ? text::header_top_defend : text::header_bottom_defend;
}

game_status write_status(const game_io& io, std::string_view bytes)
{
    return write_text(io.out, bytes) ? game_status::ok : game_status::output_failed;
}

game_status write_formatted(const game_io& io, text id, std::int32_t value)
{
    text_buffer line;
    append_formatted(line, text_of(io.texts, id), &value, 1);
    return write_status(io, view_of(line));
}

void score_runs(int inning, int player_attacks, std::int32_t runs)
{
    score_table[player_attacks][total_cell] += runs;
    score_table[player_attacks][inning] += runs;
}

// A batter reaching base pushes the others along; with the bases loaded the
// runner on third is forced home.
void advance_batter(int inning, int player_attacks, half_state& state)
{
    if (state.runners == max_runners) {
        score_runs(inning, player_attacks, 1);
    } else {
        ++state.runners;
    }
}

void new_batter(half_state& state)
{
    state.balls = 0;
    state.strikes = 0;
}

// Asks for one of the player's numbers until one is typed; junk on a line
// is answered with a notice and the same prompt.
game_status read_player_number(const game_io& io, int position, std::int32_t& value)
{
    for (;;) {
        if (write_status(io, text_of(io.texts, number_prompts[position])) != game_status::ok)
            return game_status::output_failed;
        switch (read_number(io.in, value)) {
            case read_status::number:
                return game_status::ok;
            case read_status::end:
                return game_status::input_ended;
            case read_status::not_a_number:
                if (write_status(io, text_of(io.texts, text::not_a_number)) != game_status::ok)
                    return game_status::output_failed;
                break;
        }
    }
}

game_status play_pitch(const game_io& io, int inning, int player_attacks, int top_half,
                       half_state& state)
{
    std::int32_t player_numbers[numbers_per_pitch];
    if (write_status(io, text_of(io.texts, text::pitch_prompt)) != game_status::ok)
        return game_status::output_failed;
    for (int position = 0; position < numbers_per_pitch; ++position) {
        const game_status status = read_player_number(io, position, player_numbers[position]);
        if (status != game_status::ok) return status;
    }
    // The computer draws only after the player has typed all three.
    std::int32_t computer_numbers[numbers_per_pitch];
    for (auto& number : computer_numbers)
        number = next_random() % number_choices;

    const pitch_match match = player_attacks ? compare_numbers(player_numbers, computer_numbers)
                                             : compare_numbers(computer_numbers, player_numbers);
    const play_messages play = resolve_pitch(match, inning, player_attacks, state);
    for (std::size_t i = 0; i < static_cast<std::size_t>(play.count); ++i) {
        if (write_status(io, text_of(io.texts, play.ids[i])) != game_status::ok)
            return game_status::output_failed;
    }
    return print_board(io, inning, top_half, state);
}

}  // namespace

pitch_match compare_numbers(const std::int32_t (&attack)[3], const std::int32_t (&defend)[3])
{
    pitch_match match{0, 0};
    for (int position = 1; position <= numbers_per_pitch; ++position) {
        if (attack[position - 1] != defend[position - 1]) continue;
        ++match.matches;
        match.position = position;
    }
    // A position is told only for a single match.
    if (match.matches != 1) match.position = 0;
    return match;
}

play_messages resolve_pitch(pitch_match match, int inning, int player_attacks, half_state& state)
{
    if (match.matches == 3) {
        score_runs(inning, player_attacks, state.runners + 1);
        state.runners = 0;
        new_batter(state);
        return {{text::home_run, text::congratulations}, 2};
    }
    if (match.matches == 2) {
        advance_batter(inning, player_attacks, state);
        new_batter(state);
        return {{text::hit}, 1};
    }
    if (match.matches == 1 && match.position == 1) {
        if (state.strikes + 1 < strikes_for_out) {
            ++state.strikes;
            return {{text::strike}, 1};
        }
        ++state.outs;
        new_batter(state);
        return {{text::strike, text::strikeout}, 2};
    }
    if (match.matches == 1 && match.position == 2) {
        if (state.balls + 1 < balls_for_walk) {
            ++state.balls;
            return {{text::ball}, 1};
        }
        advance_batter(inning, player_attacks, state);
        new_batter(state);
        return {{text::ball, text::walk}, 2};
    }
    if (match.matches == 1) {
        ++state.outs;
        new_batter(state);
        return {{text::fly_out}, 1};
    }
    // A foul can be a strike, but never the third one.
    if (state.strikes + 1 < strikes_for_out) ++state.strikes;
    return {{text::foul}, 1};
}

void render_board(text_buffer& buffer, const text_table& texts, int inning, int top_half,
                  const half_state& state)
{
    const std::int32_t inning_value = inning;
    append_text(buffer, text_of(texts, text::board_gap));
    append_formatted(buffer,
                     text_of(texts, top_half ? text::board_inning_top : text::board_inning_bottom),
                     &inning_value, 1);
    append_text(buffer, text_of(texts, text::board_frame));
    append_text(buffer, text_of(texts, text::board_heads));
    append_text(buffer, text_of(texts, text::board_frame));

    // The player's row always comes first, whoever bats first; each row
    // shows innings 1 to 9 and then the total.
    for (const int row : {player_row, computer_row}) {
        std::int32_t cells[innings + 1];
        for (int cell = 0; cell < innings; ++cell)
            cells[cell] = score_table[row][cell + 1];
        cells[innings] = score_table[row][total_cell];
        append_formatted(
            buffer,
            text_of(texts, row == player_row ? text::board_player_row : text::board_computer_row),
            cells, innings + 1);
        append_text(buffer,
                    text_of(texts, row == player_row ? text::board_frame : text::board_last_frame));
    }

    append_text(buffer, text_of(texts, field_pictures[state.runners]));
    append_text(buffer, text_of(texts, text::count_heads));
    const std::int32_t count[] = {state.balls, state.strikes, state.outs};
    append_formatted(buffer, text_of(texts, text::count_values), count, 3);
}

game_status print_board(const game_io& io, int inning, int top_half, const half_state& state)
{
    text_buffer board;
    render_board(board, io.texts, inning, top_half, state);
    return write_status(io, view_of(board));
}

game_status play_half_inning(const game_io& io, int inning, int player_attacks, int top_half)
{
    if (write_formatted(io, header_for(player_attacks, top_half), inning) != game_status::ok)
        return game_status::output_failed;

    half_state state;
    while (state.outs != outs_per_half) {
        const game_status status = play_pitch(io, inning, player_attacks, top_half, state);
        if (status != game_status::ok) return status;
    }
    return write_status(io, text_of(io.texts, text::three_outs));
}
