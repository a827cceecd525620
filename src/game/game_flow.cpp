// The game's loop, top down: a game is eighteen half-innings, a half-inning
// is pitches until three outs, a pitch is three numbers read, three drawn,
// the rules applied and the board shown. Writes are not checked one by one:
// the output's first failure sticks, and is looked at before every read
// (where a failed game would otherwise go on waiting) and at the end.
#include "game_flow.h"

#include <array>

#include "board.h"
#include "compose.h"
#include "messages.h"
#include "random.h"

namespace {

void write_id(const game_io& io, text_id id)
{
    write_text(io.out, text_of(io.texts, id));
}

// A text with one number, such as the header of a half-inning.
void write_formatted(const game_io& io, text_id id, std::int32_t value)
{
    text_buffer line = begin_text(io.out, text_of(io.texts, id).size() + widest_number);
    append_formatted(line, io.texts, id, std::array{value});
    end_text(io.out, line);
}

void print_board(const game_io& io, const game_state& game, const half_state& half)
{
    text_buffer board = begin_text(io.out, largest_text);
    render_board(board, io.texts, game.scores, half);
    end_text(io.out, board);
}

game_status output_status(const game_io& io)
{
    return io.out.error != 0 ? game_status::output_failed : game_status::ok;
}

// Asks for one of the player's numbers until one is typed; junk on a line
// is answered with a notice and the same prompt.
game_status read_player_number(const game_io& io, text_id prompt, std::int32_t& value)
{
    for (;;) {
        write_id(io, prompt);
        if (io.out.error != 0) return game_status::output_failed;
        switch (read_number(io.in, value)) {
            case read_status::number:
                return game_status::ok;
            case read_status::end:
                return game_status::input_ended;
            case read_status::failed:
                return game_status::input_failed;
            case read_status::not_a_number:
                write_id(io, text_id::not_a_number);
                break;
        }
    }
}

game_status play_pitch(const game_io& io, game_state& game, half_state& half)
{
    pitch_numbers attack_numbers;
    pitch_numbers defend_numbers;
    pitch_numbers& player_numbers = half.player_attacks ? attack_numbers : defend_numbers;
    pitch_numbers& computer_numbers = half.player_attacks ? defend_numbers : attack_numbers;

    write_id(io, text_id::pitch_prompt);
    for (std::size_t i = 0; i < player_numbers.size(); ++i) {
        const game_status status = read_player_number(io, number_prompts[i], player_numbers[i]);
        if (status != game_status::ok) return status;
    }
    // The computer draws only after the player has typed all three.
    for (auto& number : computer_numbers)
        number = next_random(game.random) % number_choices;

    const pitch_result result =
        resolve_pitch(compare_numbers(attack_numbers, defend_numbers), half);
    half = result.after;
    if (result.runs != 0) score_runs(game.scores, half, result.runs);
    const play_messages messages = messages_of(result.play);
    for (std::size_t i = 0; i < messages.count; ++i)
        write_id(io, messages.ids[i]);
    print_board(io, game, half);
    return game_status::ok;
}

}  // namespace

void print_title_screen(const game_io& io)
{
    text_buffer screen = begin_text(io.out, largest_text);
    for (const text_id line : title_lines)
        append_text(screen, text_of(io.texts, line));
    end_text(io.out, screen);
}

game_status play_half_inning(const game_io& io, game_state& game, half_state half)
{
    write_formatted(io, header_of(half), half.inning);
    while (!half_over(half)) {
        const game_status status = play_pitch(io, game, half);
        if (status != game_status::ok) return status;
    }
    write_id(io, text_id::three_outs);
    return output_status(io);
}

game_status play_game(const game_io& io, game_state& game, bool player_first)
{
    for (std::int32_t inning = 1; inning <= innings; ++inning) {
        for (const bool top_half : {true, false}) {
            const game_status status =
                play_half_inning(io, game, begin_half(inning, top_half, player_first));
            if (status != game_status::ok) return status;
        }
    }
    write_id(io, verdict_text(decide_verdict(game.scores)));
    return output_status(io);
}

game_status run_game(const game_io& io, game_state& game, std::uint32_t seed)
{
    seed_random(game.random, seed);
    print_title_screen(io);
    game.scores = {};
    const bool player_first = next_random(game.random) % 2 == 1;
    return play_game(io, game, player_first);
}
