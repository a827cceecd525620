// Which texts the player sees for what the rules decided: the messages of
// each play, the header of each half, the verdicts, and the lines of the
// title screen and the prompts.
#pragma once

#include <array>
#include <cstddef>

#include "rules.h"
#include "texts.h"

// The one or two messages a play prints, in order.
struct play_messages {
    std::array<text_id, 2> ids;
    std::size_t count;
};

constexpr play_messages messages_of(pitch_play play)
{
    switch (play) {
        case pitch_play::home_run:
            return {{text_id::home_run, text_id::congratulations}, 2};
        case pitch_play::hit:
            return {{text_id::hit}, 1};
        case pitch_play::strike:
            return {{text_id::strike}, 1};
        case pitch_play::strikeout:
            return {{text_id::strike, text_id::strikeout}, 2};
        case pitch_play::ball:
            return {{text_id::ball}, 1};
        case pitch_play::walk:
            return {{text_id::ball, text_id::walk}, 2};
        case pitch_play::fly_out:
            return {{text_id::fly_out}, 1};
        case pitch_play::foul:
            break;
    }
    return {{text_id::foul}, 1};
}

// The line that opens a half-inning, with the inning for its "%d".
constexpr text_id header_of(const half_state& half)
{
    if (half.player_attacks)
        return half.top_half ? text_id::header_top_attack : text_id::header_bottom_attack;
    return half.top_half ? text_id::header_top_defend : text_id::header_bottom_defend;
}

constexpr text_id verdict_text(verdict result)
{
    switch (result) {
        case verdict::player_wins:
            return text_id::player_wins;
        case verdict::computer_wins:
            return text_id::computer_wins;
        case verdict::draw:
            break;
    }
    return text_id::draw;
}

// The nineteen lines of the title and rules screen.
inline constexpr std::array<text_id, 19> title_lines = {
    text_id::title_frame, text_id::title_name,     text_id::title_empty, text_id::title_attacker,
    text_id::title_empty, text_id::title_defender, text_id::title_empty, text_id::title_match,
    text_id::title_empty, text_id::title_count,    text_id::title_frame, text_id::title_home_run,
    text_id::title_empty, text_id::title_hit,      text_id::title_empty, text_id::title_single,
    text_id::title_empty, text_id::title_foul,     text_id::title_frame,
};

// The prompt for each of the player's numbers of a pitch.
inline constexpr std::array<text_id, numbers_per_pitch> number_prompts = {
    text_id::number_prompt_1, text_id::number_prompt_2, text_id::number_prompt_3};
