// One half of an inning, pitch after pitch until three outs: the player's
// three numbers against the computer's, the play they make, and the board.
#include "half_inning.h"

#include "board.h"
#include "random.h"

namespace {

constexpr int balls_for_walk = 4;
constexpr int strikes_for_out = 3;
constexpr int outs_per_half = 3;
constexpr int numbers_per_pitch = 3;
constexpr int number_choices = 5;

// Room for the longest number a text holds, "-2147483648".
constexpr std::size_t number_room = 11;

constexpr text_id number_prompts[numbers_per_pitch] = {
    text_id::number_prompt_1, text_id::number_prompt_2, text_id::number_prompt_3};

text_id header_for(bool player_attacks, bool top_half)
{
    if (player_attacks)
        return top_half ? text_id::header_top_attack : text_id::header_bottom_attack;
    return top_half ? text_id::header_top_defend : text_id::header_bottom_defend;
}

game_status write_id(const game_io& io, text_id id)
{
    return write_text(io.out, text_of(io.texts, id)) ? game_status::ok : game_status::output_failed;
}

// A text with one number, such as the header of a half-inning.
game_status write_formatted(const game_io& io, text_id id, std::int32_t value)
{
    const std::string_view format = text_of(io.texts, id);
    text_buffer line = begin_text(io.out, format.size() + number_room);
    append_formatted(line, format, &value, 1);
    return end_text(io.out, line) ? game_status::ok : game_status::output_failed;
}

// A batter reaching base pushes the others along; with the bases loaded the
// runner on third is forced home. The runs that scores.
std::int32_t advance_batter(half_state& state)
{
    if (state.runners == max_runners) return 1;
    ++state.runners;
    return 0;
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
                if (write_id(io, text_id::not_a_number) != game_status::ok)
                    return game_status::output_failed;
                break;
        }
    }
}

game_status play_pitch(const game_io& io, game_state& game, int inning, bool player_attacks,
                       bool top_half, half_state& state)
{
    std::int32_t attack_numbers[numbers_per_pitch];
    std::int32_t defend_numbers[numbers_per_pitch];
    auto& player_numbers = player_attacks ? attack_numbers : defend_numbers;
    auto& computer_numbers = player_attacks ? defend_numbers : attack_numbers;

    if (write_id(io, text_id::pitch_prompt) != game_status::ok) return game_status::output_failed;
    for (int position = 0; position < numbers_per_pitch; ++position) {
        const game_status status = read_player_number(io, position, player_numbers[position]);
        if (status != game_status::ok) return status;
    }
    // The computer draws only after the player has typed all three.
    for (auto& number : computer_numbers)
        number = next_random(game.random) % number_choices;

    const pitch_result result =
        resolve_pitch(compare_numbers(attack_numbers, defend_numbers), state);
    state = result.state;
    if (result.runs != 0) score_runs(game.scores, batting_row(player_attacks), inning, result.runs);
    for (int i = 0; i < result.message_count; ++i) {
        if (write_id(io, result.messages[static_cast<std::size_t>(i)]) != game_status::ok)
            return game_status::output_failed;
    }
    return print_board(io.out, game.boards[top_half], io.texts, game.scores, inning, top_half,
                       state)
               ? game_status::ok
               : game_status::output_failed;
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

pitch_result resolve_pitch(pitch_match match, half_state state)
{
    if (match.matches == 3) {
        const std::int32_t runs = state.runners + 1;
        state.runners = 0;
        new_batter(state);
        return {state, {text_id::home_run, text_id::congratulations}, 2, runs};
    }
    if (match.matches == 2) {
        const std::int32_t runs = advance_batter(state);
        new_batter(state);
        return {state, {text_id::hit}, 1, runs};
    }
    if (match.matches == 1 && match.position == 1) {
        if (state.strikes + 1 < strikes_for_out) {
            ++state.strikes;
            return {state, {text_id::strike}, 1, 0};
        }
        ++state.outs;
        new_batter(state);
        return {state, {text_id::strike, text_id::strikeout}, 2, 0};
    }
    if (match.matches == 1 && match.position == 2) {
        if (state.balls + 1 < balls_for_walk) {
            ++state.balls;
            return {state, {text_id::ball}, 1, 0};
        }
        const std::int32_t runs = advance_batter(state);
        new_batter(state);
        return {state, {text_id::ball, text_id::walk}, 2, runs};
    }
    if (match.matches == 1) {
        ++state.outs;
        new_batter(state);
        return {state, {text_id::fly_out}, 1, 0};
    }
    // A foul can be a strike, but never the third one.
    if (state.strikes + 1 < strikes_for_out) ++state.strikes;
    return {state, {text_id::foul}, 1, 0};
}

game_status play_half_inning(const game_io& io, game_state& game, int inning, bool player_attacks,
                             bool top_half)
{
    if (write_formatted(io, header_for(player_attacks, top_half), inning) != game_status::ok)
        return game_status::output_failed;

    half_state state;
    while (state.outs != outs_per_half) {
        const game_status status = play_pitch(io, game, inning, player_attacks, top_half, state);
        if (status != game_status::ok) return status;
    }
    return write_id(io, text_id::three_outs);
}
