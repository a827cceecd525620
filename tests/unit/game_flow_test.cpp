// Whole games in-process: the title screen, golden transcripts of scripted
// games, and what holds in every game whatever the seed and the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game_flow.h"
#include "support/in_process.h"
#include "support/seen.h"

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

        model_random model{seed};
        const int player_first = model.next() % 2;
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
        for (std::size_t i = 0; i < 3 * pitches; ++i)
            model.next();
        EXPECT_EQ(next_random(run.game.random), model.next());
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

// Each game keeps its own state: two played half-inning by half-inning in
// turn show exactly what each shows played alone.
TEST(whole_game, two_games_side_by_side_never_touch_each_other)
{
    struct side {
        std::uint32_t seed;
        std::string input;
    };
    const side sides[2] = {{10, random_input(1, 3000)}, {20, random_input(2, 3000)}};
    in_process_game first(sides[0].input);
    in_process_game second(sides[1].input);
    in_process_game* games[2] = {&first, &second};
    bool player_first[2];
    for (int g = 0; g < 2; ++g) {
        seed_random(games[g]->game.random, sides[g].seed);
        print_title_screen(games[g]->io);
        player_first[g] = next_random(games[g]->game.random) % 2 == 1;
    }
    for (int inning = 1; inning <= innings; ++inning) {
        for (const bool top_half : {true, false}) {
            for (int g = 0; g < 2; ++g) {
                ASSERT_EQ(play_half_inning(games[g]->io, games[g]->game,
                                           begin_half(inning, top_half, player_first[g])),
                          game_status::ok);
            }
        }
    }
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE(g);
        const std::string alone = play_in_process(sides[g].seed, sides[g].input).output;
        const std::string& together = games[g]->out.text;
        EXPECT_TRUE(alone.starts_with(together)) << "the game went otherwise beside the other";
        const std::string rest = alone.substr(together.size());
        EXPECT_NE(std::find(std::begin(verdict_lines), std::end(verdict_lines), rest),
                  std::end(verdict_lines))
            << "only the verdict after, not: " << rest;
    }
}

}  // namespace
