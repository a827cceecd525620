// One half of an inning, pitch after pitch until three outs: the player's
// three numbers against the computer's, the play they make, and the board.
#include <cstdint>
#include <limits>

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

text header_for(bool player_attacks, bool top_half)
{
    if (player_attacks) return top_half ? text::header_top_attack : text::header_bottom_attack;
    return top_half ? text::header_top_defend : text::header_bottom_defend;
}

game_status write_id(const game_io& io, text id)
{
    return write_text(io.out, text_of(io.texts, id)) ? game_status::ok : game_status::output_failed;
}

// A text with one number, such as the header of a half-inning.
game_status write_formatted(const game_io& io, text id, std::int32_t value)
{
    // Room for the text and the longest number.
    constexpr std::size_t number_room = 11;
    const std::string_view format = text_of(io.texts, id);
    char* place = begin_text(io.out, format.size() + number_room);
    if (place == nullptr) return game_status::output_failed;
    text_buffer line{{place, format.size() + number_room}};
    append_formatted(line, format, &value, 1);
    return end_text(io.out, line.size) ? game_status::ok : game_status::output_failed;
}

std::int32_t saturated_sum(std::int32_t cell, std::int32_t runs)
{
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    return runs > most - cell ? most : cell + runs;
}

// A batter reaching base pushes the others along; with the bases loaded the
// runner on third is forced home.
void advance_batter(int inning, bool player_attacks, half_state& state)
{
    if (state.runners == max_runners) {
        score_runs(batting_row(player_attacks), inning, 1);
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
        if (write_id(io, number_prompts[position]) != game_status::ok)
            return game_status::output_failed;
        switch (read_number(io.in, value)) {
            case read_status::number:
                return game_status::ok;
            case read_status::end:
                return game_status::input_ended;
            case read_status::failed:
                return game_status::input_failed;
            case read_status::not_a_number:
                if (write_id(io, text::not_a_number) != game_status::ok)
                    return game_status::output_failed;
                break;
        }
    }
}

game_status play_pitch(const game_io& io, int inning, bool player_attacks, bool top_half,
                       half_state& state)
{
    std::int32_t attack_numbers[numbers_per_pitch];
    std::int32_t defend_numbers[numbers_per_pitch];
    auto& player_numbers = player_attacks ? attack_numbers : defend_numbers;
    auto& computer_numbers = player_attacks ? defend_numbers : attack_numbers;

    if (write_id(io, text::pitch_prompt) != game_status::ok) return game_status::output_failed;
    for (int position = 0; position < numbers_per_pitch; ++position) {
        const game_status status = read_player_number(io, position, player_numbers[position]);
        if (status != game_status::ok) return status;
    }
    // The computer draws only after the player has typed all three.
    for (auto& number : computer_numbers)
        number = next_random() % number_choices;

    const pitch_match match = compare_numbers(attack_numbers, defend_numbers);
    const play_messages play = resolve_pitch(match, inning, player_attacks, state);
    for (int i = 0; i < play.count; ++i) {
        if (write_id(io, play.ids[static_cast<std::size_t>(i)]) != game_status::ok)
            return game_status::output_failed;
    }
    return print_board(io, inning, top_half, state);
}

}  // namespace

// A total, or an inning's runs, that would pass the largest 32-bit value
// stays there: an endless run of walks must not overflow it.
void score_runs(int row, int inning, std::int32_t runs)
{
    score_table[row][total_cell] = saturated_sum(score_table[row][total_cell], runs);
    score_table[row][inning] = saturated_sum(score_table[row][inning], runs);
}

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

play_messages resolve_pitch(pitch_match match, int inning, bool player_attacks, half_state& state)
{
    if (match.matches == 3) {
        score_runs(batting_row(player_attacks), inning, state.runners + 1);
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

game_status play_half_inning(const game_io& io, int inning, bool player_attacks, bool top_half)
{
    if (write_formatted(io, header_for(player_attacks, top_half), inning) != game_status::ok)
        return game_status::output_failed;

    half_state state;
    while (state.outs != outs_per_half) {
        const game_status status = play_pitch(io, inning, player_attacks, top_half, state);
        if (status != game_status::ok) return status;
    }
    return write_id(io, text::three_outs);
}
