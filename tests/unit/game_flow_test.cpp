// Whole games in-process: the title screen, golden transcripts of scripted
// games, and what holds in every game whatever the seed and the input.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game_flow.h"
#include "support/in_process.h"

namespace {

const std::string title_utf8 =
    "****************************************************** \n"
    "* 야구게임입니다.                                    * \n"
    "*                                                    * \n"
    "* 공격자는 0~4사이의 수 3개를 고를 수 있습니다.      * \n"
    "*                                                    * \n"
    "* 동시에 수비자도 3개의 수를 고릅니다.               * \n"
    "*                                                    * \n"
    "* 공격자가 고른 숫자와 수비자가 고른 숫자가 같으면   * \n"
    "*                                                    * \n"
    "* 그 개수에 따라 타구가 결정됩니다.                  * \n"
    "****************************************************** \n"
    "*  3개가 같을 때 = 홈런                              * \n"
    "*                                                    * \n"
    "*  2개가 같을 때 = 안타                              * \n"
    "*                                                    * \n"
    "*  1개가 같을 때 = 순서대로 스트라이크, 볼, 플라이   * \n"
    "*                                                    * \n"
    "*  0개가 같을 때 = 파울                              * \n"
    "****************************************************** \n";

std::string title_of(text_encoding encoding)
{
    in_process_game play("", encoding);
    print_title_screen(play.io);
    EXPECT_EQ(play.out.stream.error, 0);
    // The whole screen is one write.
    EXPECT_EQ(play.out.writes.size(), 1u);
    return play.out.text;
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
        lines.push_back(text.substr(start, nl + 1 - start));
        start = nl + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

TEST(title_screen, utf8_bytes)
{
    EXPECT_EQ(title_of(text_encoding::utf8), title_utf8);
}

TEST(title_screen, cp949_lines_are_56_bytes_in_a_closed_frame)
{
    const std::vector<std::string> lines = lines_of(title_of(text_encoding::cp949));
    ASSERT_EQ(lines.size(), 19u);
    const std::string frame = std::string(54, '*') + " \n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(lines[i].size(), 56u);
        if (i == 0 || i == 10 || i == 18) {
            EXPECT_EQ(lines[i], frame);
        } else {
            EXPECT_EQ(lines[i].front(), '*');
            EXPECT_EQ(lines[i].substr(53), "* \n");
        }
    }
    // "* 야구게임입니다." then 36 spaces.
    EXPECT_EQ(lines[1], "* \xBE\xDF\xB1\xB8\xB0\xD4\xC0\xD3\xC0\xD4\xB4\xCF\xB4\xD9." +
                            std::string(36, ' ') + "* \n");
}

// A scripted game checked byte for byte against its transcript. Set
// YAGU_UPDATE_GOLDEN=1 to write the transcripts anew after a deliberate
// change of the game's texts or rules, and read the difference before
// committing it.
struct golden_case {
    const char* name;
    std::uint32_t seed;
    text_encoding encoding;
};

std::string golden_path(const golden_case& c)
{
    return std::string(YAGU_GOLDEN_DIR) + "/" + c.name +
           (c.encoding == text_encoding::utf8 ? ".utf8.out" : ".cp949.out");
}

// Where two texts first differ, with a little of each around it.
std::string first_difference(const std::string& expected, const std::string& actual)
{
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    const std::size_t from = at < 80 ? 0 : at - 80;
    return "first difference at byte " + std::to_string(at) + "\n--- expected:\n" +
           expected.substr(from, 200) + "\n--- actual:\n" + actual.substr(from, 200);
}

std::string name_of(const golden_case& c)
{
    return std::string(c.name) + (c.encoding == text_encoding::utf8 ? "_utf8" : "_cp949");
}

void PrintTo(const golden_case& c, std::ostream* out)
{
    *out << name_of(c);
}

class golden_game : public testing::TestWithParam<golden_case> {};

TEST_P(golden_game, matches_its_transcript)
{
    const golden_case& c = GetParam();
    const std::string input = read_file(std::string(YAGU_GOLDEN_DIR) + "/" + c.name + ".in");
    const game_run run = play_in_process(c.seed, input, c.encoding);
    EXPECT_EQ(run.status, game_status::ok);
    if (std::getenv("YAGU_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(golden_path(c), std::ios::binary) << run.output;
    }
    const std::string expected = read_file(golden_path(c));
    EXPECT_TRUE(run.output == expected) << first_difference(expected, run.output);
}

// tour: the computer bats first and scores ten in the first inning, then
// the player's half shows every play; draw: the shortest game, all fly outs;
// win: a player's two-run inning typed with blank lines, tabs, CR LF, signs,
// junk and numbers out of range.
INSTANTIATE_TEST_SUITE_P(scripted, golden_game,
                         testing::Values(golden_case{"tour", 0, text_encoding::utf8},
                                         golden_case{"tour", 0, text_encoding::cp949},
                                         golden_case{"draw", 1, text_encoding::utf8},
                                         golden_case{"win", 20261218, text_encoding::utf8}),
                         [](const testing::TestParamInfo<golden_case>& param) {
                             return name_of(param.param);
                         });

std::vector<std::string> expected_headers(int player_first)
{
    std::vector<std::string> headers;
    for (int inning = 1; inning <= innings; ++inning) {
        const std::string n = std::to_string(inning);
        headers.push_back(n + "회 초 플레이어 " + (player_first ? "공격" : "수비") + "입니다. ");
        headers.push_back(n + "회 말 플레이어 " + (player_first ? "수비" : "공격") + "입니다. ");
    }
    return headers;
}

// The numbers of a score row, "* p * 1 * 0 * ... * T * ": innings, then the total.
std::vector<std::int32_t> numbers_of_row(const std::string& line)
{
    std::istringstream words(line.substr(5));
    std::vector<std::int32_t> numbers;
    std::string word;
    while (words >> word) {
        if (word != "*") numbers.push_back(std::stoi(word));
    }
    return numbers;
}

TEST(whole_game, holds_for_many_seeds)
{
    bool seen_first[2] = {false, false};
    for (std::uint32_t seed = 1000; seed < 1150; ++seed) {
        SCOPED_TRACE(seed);
        game_run run = play_in_process(seed, random_input(seed, 3000));
        ASSERT_EQ(run.status, game_status::ok);
        const std::vector<std::string> lines = lines_of(run.output);

        random_source drawn = generator_after(seed, 0);
        const int player_first = next_random(drawn) % 2;
        seen_first[player_first] = true;
        std::vector<std::string> headers;
        std::int32_t totals[2] = {0, 0};  // the player's, then the computer's
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (line.find(" 플레이어 ") != std::string::npos) {
                headers.push_back(line.substr(0, line.size() - 1));
            } else if (line.starts_with("* p * ") || line.starts_with("* c * ")) {
                // On every board each total is the sum of its innings.
                const std::vector<std::int32_t> cells = numbers_of_row(line);
                ASSERT_EQ(cells.size(), 10u) << line;
                std::int32_t sum = 0;
                for (int inning = 0; inning < innings; ++inning)
                    sum += cells[std::size_t(inning)];
                EXPECT_EQ(cells[9], sum) << line;
                totals[line[2] == 'p' ? 0 : 1] = cells[9];
            } else if (line == "    b s o \n") {
                std::istringstream count(lines.at(i + 1));
                int balls = -1, strikes = -1, outs = -1;
                count >> balls >> strikes >> outs;
                EXPECT_TRUE(balls >= 0 && balls <= 3 && strikes >= 0 && strikes <= 2 && outs >= 0 &&
                            outs <= 3)
                    << lines[i + 1];
            }
        }
        EXPECT_EQ(headers, expected_headers(player_first));

        // Every half closes on its third out, with the count back to zero.
        EXPECT_EQ(count_of(run.output, "3out이 되었습니다. \n"), 18u);
        EXPECT_EQ(count_of(run.output, "    0 0 3 \n\n3out이 되었습니다. \n"), 18u);

        // The verdict follows the last board's totals, and ends the output.
        const std::string verdict = totals[0] > totals[1] ? "플레이어가 승리하였습니다. \n"
                                    : totals[0] < totals[1] ? "컴퓨터가 승리하였습니다. \n"
                                                            : "비겼습니다. \n";
        EXPECT_TRUE(run.output.ends_with("3out이 되었습니다. \n" + verdict));
        // The game's own scores are what the last board showed.
        EXPECT_EQ(run.game.scores.player.total, totals[0]);
        EXPECT_EQ(run.game.scores.computer.total, totals[1]);

        // One draw for the first batter and three a pitch, nothing else.
        const std::size_t pitches = count_of(run.output, "3개의 숫자를 입력합니다. (0~4) \n");
        random_source after_the_game = generator_after(seed, 1 + 3 * pitches);
        EXPECT_EQ(next_random(run.game.random), next_random(after_the_game));
    }
    EXPECT_TRUE(seen_first[0] && seen_first[1]);
}

// A write that fails is not looked at where it is made, but at the next
// read or at the end: a verdict that cannot be written fails the game.
TEST(whole_game, a_verdict_that_cannot_be_written_fails_the_game)
{
    const std::string input = random_input(7, 3000);
    const game_run whole = play_in_process(7, input);
    ASSERT_EQ(whole.status, game_status::ok);
    for (const std::size_t short_by : {std::size_t{1}, std::size_t{14}}) {
        SCOPED_TRACE(short_by);
        memory_input in(input);
        string_output out(false, whole.output.size() - short_by);
        game_state game{};
        EXPECT_EQ(run_game({in.stream, out.stream, texts_in(text_encoding::utf8)}, game, 7),
                  game_status::output_failed);
        EXPECT_EQ(out.stream.error, ENOSPC);
        EXPECT_TRUE(whole.output.starts_with(out.text));
        EXPECT_EQ(game.scores, whole.game.scores) << "every pitch was played";
    }
}

TEST(whole_game, same_seed_and_input_repeat_the_game)
{
    const std::string input = random_input(42, 3000);
    EXPECT_EQ(play_in_process(99, input).output, play_in_process(99, input).output);
    EXPECT_NE(play_in_process(99, input).output, play_in_process(100, input).output);
}

}  // namespace

namespace {

// The input of one game, whose read function plays another game whole at
// its pause_at-th call: that game runs while this one waits for a number,
// its own state in the middle of a pitch.
struct pausing_source {
    memory_input& input;
    int pause_at;
    std::function<void()> meanwhile;
    int reads = 0;
};

long read_after_a_pause(void* source, char* bytes, std::size_t size)
{
    auto& pausing = *static_cast<pausing_source*>(source);
    if (++pausing.reads == pausing.pause_at) pausing.meanwhile();
    return pausing.input.stream.read(pausing.input.stream.source, bytes, size);
}

// Each game keeps its own state: a game played whole in the middle of
// another leaves both exactly as each is played alone.
TEST(whole_game, a_game_played_in_the_middle_of_another_leaves_both_as_alone)
{
    const std::string outer_input = random_input(1, 3000);
    const std::string inner_input = random_input(2, 3000);
    const game_run outer_alone = play_in_process(10, outer_input);
    const game_run inner_alone = play_in_process(20, inner_input);
    ASSERT_EQ(outer_alone.status, game_status::ok);
    ASSERT_EQ(inner_alone.status, game_status::ok);

    for (const int pause_at : {1, 2, 100, 301}) {
        SCOPED_TRACE(pause_at);
        memory_input outer_bytes(outer_input);
        game_run inner{};
        pausing_source source{outer_bytes, pause_at,
                              [&] { inner = play_in_process(20, inner_input); }};
        // Four bytes a read, so that reads, and the pause, fall inside pitches.
        std::array<char, 4> block;
        input_stream in{read_after_a_pause, &source, block};
        string_output out(true);
        game_state game{};
        const game_status status =
            run_game({in, out.stream, texts_in(text_encoding::utf8)}, game, 10);
        ASSERT_GE(source.reads, pause_at) << "the other game was never played";
        EXPECT_EQ(status, game_status::ok);
        EXPECT_TRUE(out.flushed() == outer_alone.output)
            << first_difference(outer_alone.output, out.text);
        EXPECT_EQ(game.scores, outer_alone.game.scores);
        EXPECT_EQ(inner.status, game_status::ok);
        EXPECT_TRUE(inner.output == inner_alone.output)
            << first_difference(inner_alone.output, inner.output);
        EXPECT_EQ(inner.game.scores, inner_alone.game.scores);
    }
}

}  // namespace
