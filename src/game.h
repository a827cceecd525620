// The game of yagu: nine innings of a number-matching contest between the
// player and the computer. Everything here is platform-free: the game reads
// and writes through its own streams, over functions the console supplies.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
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
    input_failed,
    output_failed,
    notice_line_break,
    conversion_failed,
    count
};

inline constexpr std::size_t text_count = static_cast<std::size_t>(text::count);

struct text_entry {
    text id;
    std::string_view source;
};

// The texts as UTF-8 source, each beside its id. "%d" stands for a signed
// decimal number. Each Hangul syllable and each arrow takes two console
// columns, which the frames and the field picture rely on.
inline constexpr text_entry text_source[] = {
    {text::title_frame, "****************************************************** \n"},
    {text::title_name, "* 야구게임입니다.                                    * \n"},
    {text::title_empty, "*                                                    * \n"},
    {text::title_attacker, "* 공격자는 0~4사이의 수 3개를 고를 수 있습니다.      * \n"},
    {text::title_defender, "* 동시에 수비자도 3개의 수를 고릅니다.               * \n"},
    {text::title_match, "* 공격자가 고른 숫자와 수비자가 고른 숫자가 같으면   * \n"},
    {text::title_count, "* 그 개수에 따라 타구가 결정됩니다.                  * \n"},
    {text::title_home_run, "*  3개가 같을 때 = 홈런                              * \n"},
    {text::title_hit, "*  2개가 같을 때 = 안타                              * \n"},
    {text::title_single, "*  1개가 같을 때 = 순서대로 스트라이크, 볼, 플라이   * \n"},
    {text::title_foul, "*  0개가 같을 때 = 파울                              * \n"},
    {text::header_top_attack, "%d회 초 플레이어 공격입니다. \n\n"},
    {text::header_bottom_attack, "%d회 말 플레이어 공격입니다. \n\n"},
    {text::header_top_defend, "%d회 초 플레이어 수비입니다. \n\n"},
    {text::header_bottom_defend, "%d회 말 플레이어 수비입니다. \n\n"},
    {text::pitch_prompt, "3개의 숫자를 입력합니다. (0~4) \n"},
    {text::number_prompt_1, "1번째 숫자 : "},
    {text::number_prompt_2, "2번째 숫자 : "},
    {text::number_prompt_3, "3번째 숫자 : "},
    {text::not_a_number, "숫자를 입력해 주세요. \n"},
    {text::home_run, "*** Home run *** \n"},
    {text::congratulations, "축하합니다. \n"},
    {text::hit, "안타 \n"},
    {text::strike, "스트라이크 \n"},
    {text::strikeout, "삼진 아웃! \n"},
    {text::ball, "볼 \n"},
    {text::walk, "포볼! \n"},
    {text::fly_out, "플라이 아웃 \n"},
    {text::foul, "파울 \n"},
    {text::board_gap, "\n"},
    {text::board_inning_top, "%d회 초 \n"},
    {text::board_inning_bottom, "%d회 말 \n"},
    {text::board_frame, "********************************************* \n"},
    {text::board_heads, "* t * 1 * 2 * 3 * 4 * 5 * 6 * 7 * 8 * 9 * T * \n"},
    {text::board_player_row, "* p * %d * %d * %d * %d * %d * %d * %d * %d * %d * %d * \n"},
    {text::board_computer_row, "* c * %d * %d * %d * %d * %d * %d * %d * %d * %d * %d * \n"},
    {text::board_last_frame, "********************************************* \n\n"},
    {text::field_0_runners,
     "      0\n   ↙   ↖\n ↙       ↖\n0           0\n ↘       ↗\n   ↘   ↗\n     home\n"},
    {text::field_1_runner,
     "      0\n   ↙   ↖\n ↙       ↖\n0           1\n ↘       ↗\n   ↘   ↗\n     home\n"},
    {text::field_2_runners,
     "      1\n   ↙   ↖\n ↙       ↖\n0           1\n ↘       ↗\n   ↘   ↗\n     home\n"},
    {text::field_3_runners,
     "      1\n   ↙   ↖\n ↙       ↖\n1           1\n ↘       ↗\n   ↘   ↗\n     home\n"},
    {text::count_heads, "    b s o \n"},
    {text::count_values, "    %d %d %d \n\n"},
    {text::three_outs, "3out이 되었습니다. \n"},
    {text::player_wins, "플레이어가 승리하였습니다. \n"},
    {text::computer_wins, "컴퓨터가 승리하였습니다. \n"},
    {text::draw, "비겼습니다. \n"},
    {text::input_ended, "입력이 끝나 게임을 중단합니다. \n"},
    {text::input_failed, "입력을 읽을 수 없어 게임을 중단합니다: "},
    {text::output_failed, "출력을 쓸 수 없어 게임을 중단합니다: "},
    // Ends the terminal's line before a notice, when a prompt left it open.
    {text::notice_line_break, "\n"},
    // ASCII, since it is shown when the texts could not be converted.
    {text::conversion_failed, "yagu: cannot convert the game's texts: "},
};

// A text out of place would shift every later one: the build stops instead.
consteval bool text_source_in_order()
{
    if (std::size(text_source) != text_count) return false;
    for (std::size_t i = 0; i < text_count; ++i) {
        if (text_source[i].id != static_cast<text>(i)) return false;
    }
    return true;
}
static_assert(text_source_in_order(), "text_source must list every text once, in enum order");

constexpr std::string_view source_of(text id)
{
    return text_source[static_cast<std::size_t>(id)].source;
}

// Rows of the score table: the batting side's row is player_row when the
// player bats, computer_row otherwise.
inline constexpr int computer_row = 0;
inline constexpr int player_row = 1;
inline constexpr int innings = 9;
inline constexpr int total_cell = 0;

constexpr int batting_row(bool player_attacks)
{
    return player_attacks ? player_row : computer_row;
}

// Runs of both sides: cell 0 is the total, cells 1 to 9 the innings.
extern std::int32_t score_table[2][innings + 1];

// The counters of one half-inning.
struct half_state {
    std::int32_t balls = 0;    // 0..3
    std::int32_t strikes = 0;  // 0..2
    std::int32_t outs = 0;     // 0..3
    std::int32_t runners = 0;  // 0..3, filling first, second, third
};

// The board of a pitch with every number a single digit, prepared once per
// encoding: a pitch copies it and puts its digits in at the noted places.
inline constexpr std::size_t board_numbers = 1 + 2 * (innings + 1) + 3;

struct board_template {
    std::array<char, 1024> bytes;
    std::uint16_t size;
    std::uint16_t picture_at;  // where the field picture starts
    // The inning, the player's row, the computer's row (innings 1 to 9,
    // then the total), then balls, strikes and outs.
    std::array<std::uint16_t, board_numbers> digit_at;

    // The template with the scores it last showed put in. Most pitches score
    // nothing, so the scores seldom need putting in again.
    mutable std::array<char, 1024> scored_bytes;
    mutable std::int32_t scored[2][innings + 1];
    mutable bool scored_ready;  // scored_bytes holds the scores in scored
    mutable bool scores_fit;    // every one of them is a single digit
};

// The texts in the console's encoding, and the boards made of them.
struct text_table {
    std::array<std::string_view, text_count> texts;
    board_template boards[2];  // indexed by top_half
    bool boards_ready;         // false when the texts do not fit a template
};

inline std::string_view text_of(const text_table& texts, text id)
{
    return texts.texts[static_cast<std::size_t>(id)];
}

// Prepares the board templates once the texts are in place.
void prepare_boards(text_table& texts);

// Standard input as the game sees it: a block filled by a read function,
// which gives the count of bytes read, 0 at the end of the input, or minus
// the errno value when the input cannot be read.
using read_function = long (*)(void* source, char* bytes, std::size_t size);

struct input_stream {
    read_function read;
    void* source;
    std::span<char> block;
    const char* next = nullptr;  // the bytes of the block not read yet
    const char* end = nullptr;
    bool ended = false;
    int error = 0;  // why the input could not be read; 0 if it just ended
};

// Standard output: texts gather in a block that a write function sends on;
// it gives 0, or the errno value that stopped it. Unbuffered, every text
// goes out whole in one write as soon as it is complete.
using write_function = int (*)(void* sink, const char* bytes, std::size_t size);

struct output_stream {
    write_function write;
    void* sink;
    std::span<char> block;
    bool buffered;
    std::size_t used = 0;
    int error = 0;          // the first failure; nothing is written after it
    bool mid_line = false;  // what was sent last ends inside a line
};

// The largest text the game composes (the title screen, a board) fits a
// block of this size.
inline constexpr std::size_t smallest_output_block = 4096;

enum class read_status : std::uint8_t {
    number,        // a number was read into value
    not_a_number,  // the input held something else; its line is discarded
    end,           // the input ended
    failed,        // the input could not be read
};

// Reads one decimal integer: skips white space, takes one optional sign and
// the digits up to the first non-digit, which stays in the input. A number
// beyond 32 bits is taken as the nearest 32-bit limit.
read_status read_number(input_stream& in, std::int32_t& value);

// Room for a text of at most size bytes in the output block, or null when
// the output has failed.
char* begin_text(output_stream& out, std::size_t size);
// Completes the text begun there with its real size; false when the output
// has failed.
bool end_text(output_stream& out, std::size_t size);
// Sends whatever is still in the block; false when the output has failed.
bool flush_output(output_stream& out);

// Ends the line that unbuffered output left open, as a prompt does, so that
// what comes next on the same terminal starts a line of its own. Buffered
// output, a file or a pipe, keeps its bytes as they are.
bool end_open_line(output_stream& out, const text_table& texts);

// Writes a whole text; false when the output has failed.
bool write_text_slowly(output_stream& out, std::string_view text);
inline bool write_text(output_stream& out, std::string_view text)
{
    // Most texts are small and fit what is left of the block.
    if (out.error != 0 || text.size() > out.block.size() - out.used) {
        return write_text_slowly(out, text);
    }
    std::memcpy(out.block.data() + out.used, text.data(), text.size());
    out.used += text.size();
    return out.buffered || flush_output(out);
}

// What the game reads from and writes to, and in which encoding.
struct game_io {
    input_stream& in;
    output_stream& out;
    const text_table& texts;
};

// How a game, or any step of it, came to its end.
enum class game_status : std::uint8_t {
    ok,             // went on to its end; for a whole game, the verdict is out
    input_ended,    // standard input ended before the verdict
    input_failed,   // standard input could not be read
    output_failed,  // a write to standard output failed
};

// The pseudo-random source behind every draw of the game.
void seed_random(std::uint32_t seed);
int next_random();

// One whole run: seed, title screen, cleared table, first-batter draw, nine
// innings and the verdict.
game_status run_game(const game_io& io, std::uint32_t seed);
game_status print_title_screen(const game_io& io);
game_status play_game(const game_io& io, bool player_first);
game_status play_half_inning(const game_io& io, int inning, bool player_attacks, bool top_half);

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
play_messages resolve_pitch(pitch_match match, int inning, bool player_attacks, half_state& state);

// Adds runs to a side's total and inning; both stop at the largest value.
void score_runs(int row, int inning, std::int32_t runs);

// Composing a text in place: bytes written so far into a fixed space. When
// digit_at is set, the place of every number appended is noted there.
struct text_buffer {
    std::span<char> bytes;
    std::size_t size = 0;
    std::uint16_t* digit_at = nullptr;
    std::size_t numbers = 0;
};

void append_text(text_buffer& buffer, std::string_view piece);
// Appends a text with its "%d" placeholders replaced by values, in order.
void append_formatted(text_buffer& buffer, std::string_view format, const std::int32_t* values,
                      std::size_t value_count);

// The board of the running half-inning, composed at out; its size. It takes
// at most largest_board bytes.
inline constexpr std::size_t largest_board = 2048;
std::size_t render_board(char* out, const text_table& texts, int inning, bool top_half,
                         const half_state& state);
game_status print_board(const game_io& io, int inning, bool top_half, const half_state& state);
