// The game's texts: their ids, the one table that holds them as UTF-8, and
// the same texts packed in each encoding the game writes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Every text the game writes, in the order of text_source below.
enum class text_id : std::uint8_t {
    title_frame,
    title_name,
    title_empty,
    title_attacker,
    title_defender,
    title_match,
    title_count,
    title_home_run,
    title_hit,
    title_single,
    title_foul,
    header_top_attack,
    header_bottom_attack,
    header_top_defend,
    header_bottom_defend,
    pitch_prompt,
    number_prompt_1,
    number_prompt_2,
    number_prompt_3,
    not_a_number,
    home_run,
    congratulations,
    hit,
    strike,
    strikeout,
    ball,
    walk,
    fly_out,
    foul,
    board_top,
    board_bottom,
    field_0_runners,
    field_1_runner,
    field_2_runners,
    field_3_runners,
    board_count,
    three_outs,
    player_wins,
    computer_wins,
    draw,
    input_ended,
    input_failed,
    output_failed,
    notice_line_break,
    count
};

inline constexpr std::size_t text_count = static_cast<std::size_t>(text_id::count);

struct text_entry {
    text_id id;
    std::string_view source;
};

// The texts as UTF-8 source, each beside its id. "%d" stands for a signed
// decimal number. Each Hangul syllable and each arrow takes two console
// columns, which the frames and the field picture rely on.
inline constexpr text_entry text_source[] = {
    {text_id::title_frame, "****************************************************** \n"},
    {text_id::title_name, "* 야구게임입니다.                                    * \n"},
    {text_id::title_empty, "*                                                    * \n"},
    {text_id::title_attacker, "* 공격자는 0~4사이의 수 3개를 고를 수 있습니다.      * \n"},
    {text_id::title_defender, "* 동시에 수비자도 3개의 수를 고릅니다.               * \n"},
    {text_id::title_match, "* 공격자가 고른 숫자와 수비자가 고른 숫자가 같으면   * \n"},
    {text_id::title_count, "* 그 개수에 따라 타구가 결정됩니다.                  * \n"},
    {text_id::title_home_run, "*  3개가 같을 때 = 홈런                              * \n"},
    {text_id::title_hit, "*  2개가 같을 때 = 안타                              * \n"},
    {text_id::title_single, "*  1개가 같을 때 = 순서대로 스트라이크, 볼, 플라이   * \n"},
    {text_id::title_foul, "*  0개가 같을 때 = 파울                              * \n"},
    {text_id::header_top_attack, "%d회 초 플레이어 공격입니다. \n\n"},
    {text_id::header_bottom_attack, "%d회 말 플레이어 공격입니다. \n\n"},
    {text_id::header_top_defend, "%d회 초 플레이어 수비입니다. \n\n"},
    {text_id::header_bottom_defend, "%d회 말 플레이어 수비입니다. \n\n"},
    {text_id::pitch_prompt, "3개의 숫자를 입력합니다. (0~4) \n"},
    {text_id::number_prompt_1, "1번째 숫자 : "},
    {text_id::number_prompt_2, "2번째 숫자 : "},
    {text_id::number_prompt_3, "3번째 숫자 : "},
    {text_id::not_a_number, "숫자를 입력해 주세요. \n"},
    {text_id::home_run, "*** Home run *** \n"},
    {text_id::congratulations, "축하합니다. \n"},
    {text_id::hit, "안타 \n"},
    {text_id::strike, "스트라이크 \n"},
    {text_id::strikeout, "삼진 아웃! \n"},
    {text_id::ball, "볼 \n"},
    {text_id::walk, "포볼! \n"},
    {text_id::fly_out, "플라이 아웃 \n"},
    {text_id::foul, "파울 \n"},
    // The board of a top half and of a bottom half, down to the field
    // picture: the inning, then the player's row and the computer's, each
    // innings 1 to 9 and the total. The player's row always comes first,
    // whoever bats first.
    {text_id::board_top,
     "\n"
     "%d회 초 \n"
     "********************************************* \n"
     "* t * 1 * 2 * 3 * 4 * 5 * 6 * 7 * 8 * 9 * T * \n"
     "********************************************* \n"
     "* p * %d * %d * %d * %d * %d * %d * %d * %d * %d * %d * \n"
     "********************************************* \n"
     "* c * %d * %d * %d * %d * %d * %d * %d * %d * %d * %d * \n"
     "********************************************* \n\n"},
    {text_id::board_bottom,
     "\n"
     "%d회 말 \n"
     "********************************************* \n"
     "* t * 1 * 2 * 3 * 4 * 5 * 6 * 7 * 8 * 9 * T * \n"
     "********************************************* \n"
     "* p * %d * %d * %d * %d * %d * %d * %d * %d * %d * %d * \n"
     "********************************************* \n"
     "* c * %d * %d * %d * %d * %d * %d * %d * %d * %d * %d * \n"
     "********************************************* \n\n"},
    // The field picture for 0 to 3 runners; they fill first (the right
    // corner), then second (the top), then third (the left).
    {text_id::field_0_runners,
     "      0\n   ↙   ↖\n ↙       ↖\n0           0\n ↘       ↗\n   ↘   ↗\n     home\n"},
    {text_id::field_1_runner,
     "      0\n   ↙   ↖\n ↙       ↖\n0           1\n ↘       ↗\n   ↘   ↗\n     home\n"},
    {text_id::field_2_runners,
     "      1\n   ↙   ↖\n ↙       ↖\n0           1\n ↘       ↗\n   ↘   ↗\n     home\n"},
    {text_id::field_3_runners,
     "      1\n   ↙   ↖\n ↙       ↖\n1           1\n ↘       ↗\n   ↘   ↗\n     home\n"},
    // The count under the picture: balls, strikes and outs.
    {text_id::board_count, "    b s o \n    %d %d %d \n\n"},
    {text_id::three_outs, "3out이 되었습니다. \n"},
    {text_id::player_wins, "플레이어가 승리하였습니다. \n"},
    {text_id::computer_wins, "컴퓨터가 승리하였습니다. \n"},
    {text_id::draw, "비겼습니다. \n"},
    {text_id::input_ended, "입력이 끝나 게임을 중단합니다. \n"},
    {text_id::input_failed, "입력을 읽을 수 없어 게임을 중단합니다: "},
    {text_id::output_failed, "출력을 쓸 수 없어 게임을 중단합니다: "},
    // Ends the terminal's line before a notice, when a prompt left it open.
    {text_id::notice_line_break, "\n"},
};

// A text out of place would shift every later one: a table of texts lists
// every id once, in enum order, or the build stops.
template <std::size_t size>
consteval bool in_id_order(const text_entry (&table)[size])
{
    if (size != text_count) return false;
    for (std::size_t i = 0; i < text_count; ++i) {
        if (table[i].id != static_cast<text_id>(i)) return false;
    }
    return true;
}
static_assert(in_id_order(text_source), "text_source must list every text once, in enum order");

enum class text_encoding : std::uint8_t { cp949, utf8 };

// Room for every text of one encoding, one after another, and for the
// places of all their numbers.
inline constexpr std::size_t text_bytes_room = 3072;
inline constexpr std::size_t text_numbers_room = 64;

// Where a text stands among the packed bytes of its table, and where its
// numbers' places are among the table's number_at.
struct text_place {
    std::uint16_t start;
    std::uint16_t size;
    std::uint8_t first_number;
    std::uint8_t numbers;
};

// The texts of one encoding, packed one after another with where each
// stands, ready to be composed (compose.h): each "%d" is packed as one byte,
// the place of a number of one digit, and number_at holds where each such
// place stands in its text. The table holds no pointers, so the program
// relocates nothing of it when it starts.
struct text_table {
    std::array<char, text_bytes_room> bytes;
    std::array<text_place, text_count> places;
    std::array<std::uint16_t, text_numbers_room> number_at;
};

// A text as it is packed: a text with numbers shows a '0' in the place of
// each, and is composed with append_formatted.
constexpr std::string_view text_of(const text_table& table, text_id id)
{
    const text_place& place = table.places[static_cast<std::size_t>(id)];
    return {table.bytes.data() + place.start, place.size};
}

// Packs a table of texts when the program is compiled; texts beyond the
// room stop the build.
template <std::size_t size>
consteval text_table table_of(const text_entry (&entries)[size])
{
    text_table table{};
    std::size_t at = 0;
    std::size_t numbers = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const std::string_view text = entries[i].source;
        const std::size_t start = at;
        const std::size_t first_number = numbers;
        for (std::size_t c = 0; c < text.size(); ++c) {
            if (at == table.bytes.size()) throw "the texts do not fit text_bytes_room";
            if (text.substr(c).starts_with("%d")) {
                if (numbers == table.number_at.size()) throw "the numbers do not fit";
                table.number_at[numbers++] = static_cast<std::uint16_t>(at - start);
                table.bytes[at++] = '0';
                ++c;
            } else {
                table.bytes[at++] = text[c];
            }
        }
        table.places[i] = {static_cast<std::uint16_t>(start),
                           static_cast<std::uint16_t>(at - start),
                           static_cast<std::uint8_t>(first_number),
                           static_cast<std::uint8_t>(numbers - first_number)};
    }
    return table;
}

// The CP949 texts, made from text_source by tools/make_cp949_texts.py.
#include "texts_cp949.h"

// The game's texts in each encoding, built into the program: choosing one
// converts nothing, and nothing can fail.
inline constexpr text_table utf8_texts = table_of(text_source);
inline constexpr text_table cp949_texts = table_of(cp949_source);

constexpr const text_table& texts_in(text_encoding encoding)
{
    return encoding == text_encoding::utf8 ? utf8_texts : cp949_texts;
}
