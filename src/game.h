// The game of yagu: nine innings of a number-matching contest between the
// player and the computer. Everything here is platform-free; the console
// layer (console/console.h) supplies the streams, the encoding and the clock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string_view>

// Every text the game writes, in the order of text_source below.
enum class text : std::uint8_t {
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
    board_gap,
    board_inning_top,
    board_inning_bottom,
    board_frame,
    board_heads,
    board_player_row,
    board_computer_row,
    board_last_frame,
    field_0_runners,
    field_1_runner,
    field_2_runners,
    field_3_runners,
    count_heads,
    count_values,
    three_outs,
    player_wins,
    computer_wins,
    draw,
    input_ended,
    output_failed,
    conversion_failed,
    count
};

inline constexpr std::size_t text_count = static_cast<std::size_t>(text::count);

// The texts as UTF-8 source. "%d" stands for a signed decimal number.
// Each Hangul syllable and each arrow takes two console columns, which the
// frames and the field picture rely on.
inline constexpr std::array<std::string_view, text_count> text_source = {
    "****************************************************** \n",
    "* 야구게임입니다.                                    * \n",
    "*                                                    * \n",
    "* 공격자는 0~4사이의 수 3개를 고를 수 있습니다.      * \n",
    "* 동시에 수비자도 3개의 수를 고릅니다.               * \n",
    "* 공격자가 고른 숫자와 수비자가 고른 숫자가 같으면   * \n",
    "* 그 개수에 따라 타구가 결정됩니다.                  * \n",
    "*  3개가 같을 때 = 홈런                              * \n",
    "*  2개가 같을 때 = 안타                              * \n",
    "*  1개가 같을 때 = 순서대로 스트라이크, 볼, 플라이   * \n",
    "*  0개가 같을 때 = 파울                              * \n",
    "%d회 초 플레이어 공격입니다. \n\n",
    "%d회 말 플레이어 공격입니다. \n\n",
    "%d회 초 플레이어 수비입니다. \n\n",
    "%d회 말 플레이어 수비입니다. \n\n",
    "3개의 숫자를 입력합니다. (0~4) \n",
    "1번째 숫자 : ",
    "2번째 숫자 : ",
    "3번째 숫자 : ",
    "숫자를 입력해 주세요. \n",
    "*** Home run *** \n",
    "축하합니다. \n",
    "안타 \n",
    "스트라이크 \n",
    "삼진 아웃! \n",
    "볼 \n",
    "포볼! \n",
    "플라이 아웃 \n",
    "파울 \n",
    "\n",
    "%d회 초 \n",
    "%d회 말 \n",
    "********************************************* \n",
    "* t * 1 * 2 * 3 * 4 * 5 * 6 * 7 * 8 * 9 * T * \n",
    "* p * %d * %d * %d * %d * %d * %d * %d * %d * %d * %d * \n",
    "* c * %d * %d * %d * %d * %d * %d * %d * %d * %d * %d * \n",
    "********************************************* \n\n",
    "      0\n   ↙   ↖\n ↙       ↖\n0           0\n ↘       ↗\n   ↘   ↗\n     home\n",
    "      0\n   ↙   ↖\n ↙       ↖\n0           1\n ↘       ↗\n   ↘   ↗\n     home\n",
    "      1\n   ↙   ↖\n ↙       ↖\n0           1\n ↘       ↗\n   ↘   ↗\n     home\n",
    "      1\n   ↙   ↖\n ↙       ↖\n1           1\n ↘       ↗\n   ↘   ↗\n     home\n",
    "    b s o \n",
    "    %d %d %d \n\n",
    "3out이 되었습니다. \n",
    "플레이어가 승리하였습니다. \n",
    "컴퓨터가 승리하였습니다. \n",
    "비겼습니다. \n",
    "입력이 끝나 게임을 중단합니다. \n",
    "출력을 쓸 수 없어 게임을 중단합니다: ",
    // ASCII, since it is shown when the texts could not be converted.
    "yagu: cannot convert the game's texts: ",
};

// The texts in the console's encoding, made once at start-up: text i is
// bytes[end[i - 1], end[i]).
struct text_table {
    std::array<std::uint16_t, text_count> end;
    std::array<char, 4096> bytes;
};

std::string_view text_of(const text_table& texts, text id);

// What the game reads from and writes to, and in which encoding.
struct game_io {
    std::istream& in;
    std::ostream& out;
    const text_table& texts;
};

// How a game, or any step of it, came to its end.
enum class game_status : std::uint8_t {
    ok,             // went on to its end; for a whole game, the verdict is out
    input_ended,    // standard input ended (or failed) before the verdict
    output_failed,  // a write to standard output failed
};

// Rows of the score table: a side's row equals player_attacks when it bats.
inline constexpr int computer_row = 0;
inline constexpr int player_row = 1;
inline constexpr int innings = 9;
inline constexpr int total_cell = 0;

// Runs of both sides: cell 0 is the total, cells 1 to 9 the innings.
extern std::int32_t score_table[2][innings + 1];

// The counters of one half-inning.
struct half_state {
    std::int32_t balls = 0;    // 0..3
    std::int32_t strikes = 0;  // 0..2
    std::int32_t outs = 0;     // 0..3
    std::int32_t runners = 0;  // 0..3, filling first, second, third
};

// The pseudo-random source behind every draw of the game.
void seed_random(std::uint32_t seed);
int next_random();

// One whole run: seed, title screen, cleared table, first-batter draw, nine
// innings and the verdict.
game_status run_game(const game_io& io, std::uint32_t seed);
game_status print_title_screen(const game_io& io);
game_status play_game(const game_io& io, int player_first);
game_status play_half_inning(const game_io& io, int inning, int player_attacks, int top_half);

// How a pitch's numbers compare: the count of equal positions and, when
// exactly one is equal, its position (1 to 3; otherwise 0).
struct pitch_match {
    int matches;
    int position;
};

pitch_match compare_numbers(const std::int32_t (&attack)[3], const std::int32_t (&defend)[3]);

// The one or two messages a play prints.
struct play_messages {
    std::array<text, 2> ids;
    int count;
};

// Applies one pitch to the half-inning and to the batting side's row.
play_messages resolve_pitch(pitch_match match, int inning, int player_attacks, half_state& state);

// A fixed buffer a renderer writes a whole text into, sent in one write.
struct text_buffer {
    std::array<char, 2048> bytes;
    std::size_t size = 0;
};

void append_text(text_buffer& buffer, std::string_view piece);
// Appends a text with its "%d" placeholders replaced by values, in order.
void append_formatted(text_buffer& buffer, std::string_view format, const std::int32_t* values,
                      std::size_t value_count);
std::string_view view_of(const text_buffer& buffer);

void render_board(text_buffer& buffer, const text_table& texts, int inning, int top_half,
                  const half_state& state);
game_status print_board(const game_io& io, int inning, int top_half, const half_state& state);
