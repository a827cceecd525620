// One half-inning: how numbers compare, what each play does to the count,
// the runners and the score, and the pitch loop's input and output.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "half_inning.h"
#include "support/in_process.h"

namespace {

struct compare_case {
    std::int32_t attack[3];
    std::int32_t defend[3];
    int matches;
    int position;
};

TEST(compare_numbers, counts_equal_positions_and_names_a_single_one)
{
    const compare_case cases[] = {
        {{1, 2, 3}, {1, 2, 3}, 3, 0},
        {{1, 2, 3}, {1, 2, 4}, 2, 0},
        {{4, 2, 3}, {1, 2, 3}, 2, 0},
        {{1, 0, 0}, {1, 2, 3}, 1, 1},
        {{0, 2, 0}, {1, 2, 3}, 1, 2},
        {{0, 0, 3}, {1, 2, 3}, 1, 3},
        {{0, 0, 0}, {1, 2, 3}, 0, 0},
        {{7, 7, 7}, {4, 4, 4}, 0, 0},
        {{-1, 2, 9}, {4, 2, 4}, 1, 2},
        // The same digits in other places do not count.
        {{3, 1, 2}, {1, 2, 3}, 0, 0},
    };
    for (const compare_case& c : cases) {
        const pitch_match forward = compare_numbers(c.attack, c.defend);
        const pitch_match backward = compare_numbers(c.defend, c.attack);
        for (const pitch_match& m : {forward, backward}) {
            EXPECT_EQ(m.matches, c.matches) << c.attack[0] << c.attack[1] << c.attack[2];
            EXPECT_EQ(m.position, c.position) << c.attack[0] << c.attack[1] << c.attack[2];
        }
    }
}

struct play_case {
    const char* name;
    half_state before;
    pitch_match match;
    std::string messages;
    half_state after;
    std::int32_t runs;
};

std::string messages_of(const pitch_result& result)
{
    std::string text;
    for (int i = 0; i < result.message_count; ++i)
        text +=
            text_of(texts_in(text_encoding::utf8), result.messages[static_cast<std::size_t>(i)]);
    return text;
}

std::string describe(const half_state& s)
{
    return "balls " + std::to_string(s.balls) + " strikes " + std::to_string(s.strikes) + " outs " +
           std::to_string(s.outs) + " runners " + std::to_string(s.runners);
}

// What a pitch does to the count, the runners and the outs, and the runs
// it scores.
TEST(resolve_pitch, every_play)
{
    const std::string home_run = "*** Home run *** \n축하합니다. \n";
    const play_case cases[] = {
        {"solo home run", {0, 0, 0, 0}, {3, 0}, home_run, {0, 0, 0, 0}, 1},
        {"grand slam", {2, 1, 1, 3}, {3, 0}, home_run, {0, 0, 1, 0}, 4},
        {"two-run home run", {3, 2, 2, 1}, {3, 0}, home_run, {0, 0, 2, 0}, 2},
        {"hit", {3, 2, 0, 0}, {2, 0}, "안타 \n", {0, 0, 0, 1}, 0},
        {"hit with two on", {1, 0, 1, 2}, {2, 0}, "안타 \n", {0, 0, 1, 3}, 0},
        {"hit with the bases loaded", {1, 1, 2, 3}, {2, 0}, "안타 \n", {0, 0, 2, 3}, 1},
        {"first strike", {0, 0, 0, 0}, {1, 1}, "스트라이크 \n", {0, 1, 0, 0}, 0},
        {"second strike", {3, 1, 2, 3}, {1, 1}, "스트라이크 \n", {3, 2, 2, 3}, 0},
        {"strikeout", {1, 2, 0, 1}, {1, 1}, "스트라이크 \n삼진 아웃! \n", {0, 0, 1, 1}, 0},
        {"strikeout at full count",
         {3, 2, 1, 2},
         {1, 1},
         "스트라이크 \n삼진 아웃! \n",
         {0, 0, 2, 2},
         0},
        {"first ball", {0, 2, 0, 0}, {1, 2}, "볼 \n", {1, 2, 0, 0}, 0},
        {"third ball", {2, 0, 2, 3}, {1, 2}, "볼 \n", {3, 0, 2, 3}, 0},
        {"walk", {3, 1, 0, 1}, {1, 2}, "볼 \n포볼! \n", {0, 0, 0, 2}, 0},
        {"walk at full count", {3, 2, 0, 0}, {1, 2}, "볼 \n포볼! \n", {0, 0, 0, 1}, 0},
        {"walk with the bases loaded", {3, 0, 1, 3}, {1, 2}, "볼 \n포볼! \n", {0, 0, 1, 3}, 1},
        {"fly out", {2, 1, 0, 2}, {1, 3}, "플라이 아웃 \n", {0, 0, 1, 2}, 0},
        {"fly out at full count", {3, 2, 0, 0}, {1, 3}, "플라이 아웃 \n", {0, 0, 1, 0}, 0},
        {"third out keeps the runners", {0, 0, 2, 3}, {1, 3}, "플라이 아웃 \n", {0, 0, 3, 3}, 0},
        {"foul is a strike", {2, 0, 0, 0}, {0, 0}, "파울 \n", {2, 1, 0, 0}, 0},
        {"foul at two strikes", {3, 2, 2, 3}, {0, 0}, "파울 \n", {3, 2, 2, 3}, 0},
    };
    for (const play_case& c : cases) {
        SCOPED_TRACE(c.name);
        const pitch_result result = resolve_pitch(c.match, c.before);
        EXPECT_EQ(messages_of(result), c.messages);
        EXPECT_EQ(describe(result.state), describe(c.after));
        EXPECT_EQ(result.runs, c.runs);
    }
}

TEST(score_runs, totals_stop_at_the_largest_value)
{
    // An endless run of walks, a day of piped input, must not overflow.
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    struct overflow_case {
        std::int32_t total_before;
        std::int32_t inning_before;
        std::int32_t runs;
        std::int32_t total_after;
        std::int32_t inning_after;
    };
    const overflow_case cases[] = {
        {most - 4, 3, 4, most, 7},   {most - 3, 3, 4, most, 7}, {most, most - 1, 1, most, most},
        {most, most, 4, most, most}, {most - 1, 0, 1, most, 1},
    };
    for (const overflow_case& c : cases) {
        SCOPED_TRACE(c.total_before);
        score_table scores{};
        scores[computer_row][total_cell] = c.total_before;
        scores[computer_row][6] = c.inning_before;
        score_runs(scores, computer_row, 6, c.runs);
        EXPECT_EQ(scores[computer_row][total_cell], c.total_after);
        EXPECT_EQ(scores[computer_row][6], c.inning_after);
        EXPECT_EQ(scores[player_row][total_cell], 0);
    }
}

TEST(score_runs, adds_to_earlier_runs_of_the_side_and_inning_only)
{
    score_table scores{};
    scores[player_row][total_cell] = 5;
    scores[player_row][2] = 3;
    scores[player_row][1] = 2;
    score_runs(scores, player_row, 2, 4);
    score_table expected{};
    expected[player_row][total_cell] = 9;
    expected[player_row][2] = 7;
    expected[player_row][1] = 2;
    EXPECT_EQ(scores, expected);
}

TEST(clear_scores, every_cell_back_to_0)
{
    score_table scores{};
    for (auto& row : scores)
        row.fill(7);
    clear_scores(scores);
    EXPECT_EQ(scores, score_table{});
}

// A half-inning played from scripted input, on a seeded generator.
struct half_inning_run {
    std::string output;
    game_status status;
    game_state game;     // the scores and the generator afterwards
    model_random model;  // where the game's generator should now stand
};

half_inning_run play_half(std::uint32_t seed, const std::string& input, int inning,
                          bool player_attacks, bool top_half)
{
    in_process_game play(input);
    seed_random(play.game.random, seed);
    const game_status status =
        play_half_inning(play.io, play.game, inning, player_attacks, top_half);
    return {play.out.text, status, play.game, {seed}};
}

TEST(play_half_inning, three_fly_outs_close_the_half)
{
    model_random script{77};
    const std::string input = script_pitches(script, {fly_out_pitch, fly_out_pitch, fly_out_pitch});
    half_inning_run run = play_half(77, input, 4, true, false);
    EXPECT_EQ(run.status, game_status::ok);
    EXPECT_TRUE(
        run.output.starts_with("4회 말 플레이어 공격입니다. \n\n"
                               "3개의 숫자를 입력합니다. (0~4) \n"
                               "1번째 숫자 : 2번째 숫자 : 3번째 숫자 : 플라이 아웃 \n\n"
                               "4회 말 \n"))
        << run.output;
    EXPECT_EQ(count_of(run.output, "플라이 아웃 \n"), 3u);
    EXPECT_EQ(count_of(run.output, "4회 말 \n"), 3u);
    EXPECT_TRUE(run.output.ends_with("    b s o \n    0 0 3 \n\n3out이 되었습니다. \n"));
    // Exactly three draws a pitch.
    for (int i = 0; i < 9; ++i)
        run.model.next();
    EXPECT_EQ(next_random(run.game.random), run.model.next());
}

TEST(play_half_inning, computer_batting_scores_in_its_own_row)
{
    model_random script{5};
    const std::string input =
        script_pitches(script, {hit_pitch, home_run_pitch, fly_out_pitch, strike_pitch,
                                strike_pitch, foul_pitch, strike_pitch, ball_pitch, fly_out_pitch});
    const half_inning_run run = play_half(5, input, 2, false, true);
    EXPECT_EQ(run.status, game_status::ok);
    EXPECT_TRUE(run.output.starts_with("2회 초 플레이어 수비입니다. \n\n")) << run.output;
    EXPECT_NE(run.output.find("안타 \n\n2회 초 \n"), std::string::npos);
    EXPECT_NE(run.output.find("*** Home run *** \n축하합니다. \n\n2회 초 \n"), std::string::npos);
    EXPECT_NE(run.output.find("파울 \n\n"), std::string::npos);
    EXPECT_NE(run.output.find("스트라이크 \n삼진 아웃! \n\n"), std::string::npos);
    EXPECT_TRUE(
        run.output.ends_with("* p * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * \n"
                             "********************************************* \n"
                             "* c * 0 * 2 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 2 * \n"
                             "********************************************* \n\n"
                             "      0\n   ↙   ↖\n ↙       ↖\n0           0\n"
                             " ↘       ↗\n   ↘   ↗\n     home\n"
                             "    b s o \n    0 0 3 \n\n3out이 되었습니다. \n"))
        << run.output;
}

TEST(play_half_inning, junk_asks_again_for_the_same_number)
{
    model_random script{9};
    std::string input = script_pitches(script, {fly_out_pitch, fly_out_pitch, fly_out_pitch});
    // Break the first pitch after its first number; that number stands.
    input.insert(input.find(' ') + 1, "oops 4 4\n");
    const half_inning_run run = play_half(9, input, 1, true, true);
    EXPECT_EQ(run.status, game_status::ok);
    EXPECT_NE(run.output.find("1번째 숫자 : 2번째 숫자 : 숫자를 입력해 주세요. \n"
                              "2번째 숫자 : 3번째 숫자 : 플라이 아웃 \n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(count_of(run.output, "플라이 아웃 \n"), 3u);
}

TEST(play_half_inning, input_ending_mid_pitch_stops_at_once)
{
    half_inning_run run = play_half(3, "1 2", 1, true, true);
    EXPECT_EQ(run.status, game_status::input_ended);
    EXPECT_EQ(run.output,
              "1회 초 플레이어 공격입니다. \n\n3개의 숫자를 입력합니다. (0~4) \n"
              "1번째 숫자 : 2번째 숫자 : 3번째 숫자 : ");
    model_random model{3};
    EXPECT_EQ(next_random(run.game.random), model.next()) << "no draw without three numbers";
}

TEST(play_half_inning, failed_write_stops_without_reading_more)
{
    for (const std::size_t room : {0u, 40u, 200u, 1000u}) {
        SCOPED_TRACE(room);
        memory_input in("7 7 7\n7 7 7\n7 7 7\n7 7 7\n");
        string_output out(false, room);
        game_state game{};
        EXPECT_EQ(play_half_inning({in.stream, out.stream, texts_in(text_encoding::utf8)}, game, 1,
                                   true, true),
                  game_status::output_failed);
        // Every number read was asked for by a prompt that was shown.
        const std::size_t prompts = count_of(out.text, "번째 숫자 : ");
        EXPECT_EQ(12 - count_of(in.rest(), "7"), prompts) << out.text;
    }
}

}  // namespace
