// One half-inning played by the loop: the header, pitches until three outs,
// the closing line, the runs in the score table, and how it stops when the
// input or the output does.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "game_flow.h"
#include "support/in_process.h"

namespace {

// A half-inning played from scripted input, on a seeded generator.
struct half_inning_run {
    std::string output;
    game_status status;
    game_state game;  // the scores and the generator afterwards
};

// The seed must be the one the caller scripted its input with: script_pitches picks the typed
// numbers to go with the draws that follow that seed, so with another seed the same input would
// make other plays.
half_inning_run play_half(std::uint32_t seed, const std::string& input, int inning,
                          bool player_attacks, bool top_half)
{
    in_process_game play(input);
    seed_random(play.game.random, seed);
    // The side that bats in the top halves is the one that bats first.
    const bool player_first = player_attacks == top_half;
    // A bottom half with player_attacks true gives player_first false: the computer batted in the
    // top half, so the player bats now. begin_half takes who bats first, not who attacks in this
    // half.
    const game_status status =
        play_half_inning(play.io, play.game, begin_half(inning, top_half, player_first));
    // The results are copied out because play ends with this function.
    return {play.out.text, status, play.game};
}

TEST(play_half_inning, three_fly_outs_close_the_half)
{
    random_source script = generator_after(77, 0);
    // The input depends on the generator: script_pitches works on a second one, seeded alike and
    // not yet drawn from, and so knows the computer's numbers before the half is played.
    const std::string input = script_pitches(script, {fly_out_pitch, fly_out_pitch, fly_out_pitch});
    // Not const, since the last check draws from the generator kept in run.game.
    half_inning_run run = play_half(77, input, 4, true, false);
    EXPECT_EQ(run.status, game_status::ok);
    // The three prompts run on in one line because the typed numbers and line ends are input and
    // do not show in the output.
    EXPECT_TRUE(
        run.output.starts_with("4회 말 플레이어 공격입니다. \n\n"
                               "3개의 숫자를 입력합니다. (0~4) \n"
                               "1번째 숫자 : 2번째 숫자 : 3번째 숫자 : 플라이 아웃 \n\n"
                               "4회 말 \n"))
        << run.output;
    EXPECT_EQ(count_of(run.output, "플라이 아웃 \n"), 3u);
    // The header has the player's name after the same words, so this text with its line end
    // matches only the heading of a board: one board a pitch.
    EXPECT_EQ(count_of(run.output, "4회 말 \n"), 3u);
    EXPECT_TRUE(run.output.ends_with("    b s o \n    0 0 3 \n\n3out이 되었습니다. \n"));
    // Exactly three draws a pitch.
    random_source after_three_pitches = generator_after(77, 9);
    // Three pitches of three draws make nine. If the next result agrees with that of a generator
    // moved nine times, the half drew neither more nor less.
    EXPECT_EQ(next_random(run.game.random), next_random(after_three_pitches));
}

TEST(play_half_inning, computer_batting_scores_in_its_own_row)
{
    random_source script = generator_after(5, 0);
    // The hit puts a runner on base and the home run brings in two. The foul comes at two strikes
    // and must neither put the batter out nor clear the count, or the strike after it would not be
    // the strikeout. The lone ball before the last fly out shows that the third out clears the
    // count.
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
    // The two runs stand in the second inning's column and in the total of the computer's row,
    // while the player's row stays at zero. The bases are empty because the home run brought the
    // runner in.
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
    random_source script = generator_after(9, 0);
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
    // The 2 has no space or line end after it, yet it counts as a number, since the third prompt
    // follows it.
    half_inning_run run = play_half(3, "1 2", 1, true, true);
    EXPECT_EQ(run.status, game_status::input_ended);
    EXPECT_EQ(run.output,
              "1회 초 플레이어 공격입니다. \n\n3개의 숫자를 입력합니다. (0~4) \n"
              "1번째 숫자 : 2번째 숫자 : 3번째 숫자 : ");
    random_source unmoved = generator_after(3, 0);
    EXPECT_EQ(next_random(run.game.random), next_random(unmoved))
        << "no draw without three numbers";
}

TEST(play_half_inning, failed_write_stops_without_reading_more)
{
    // The header takes 41 bytes in UTF-8, so a room of 40 stops the half at its first write, one
    // byte short. The larger rooms let it go further before a write fails.
    for (const std::size_t room : {0u, 40u, 200u, 1000u}) {
        SCOPED_TRACE(room);
        memory_input in("7 7 7\n7 7 7\n7 7 7\n7 7 7\n");
        string_output out(false, room);
        game_state game{};
        EXPECT_EQ(play_half_inning({in.stream, out.stream, texts_in(text_encoding::utf8)}, game,
                                   begin_half(1, true, true)),
                  game_status::output_failed);
        // Every number read was asked for by a prompt that was shown.
        const std::size_t prompts = count_of(out.text, "번째 숫자 : ");
        // The input holds twelve 7s, so twelve less those still unread is how many were taken.
        // With no room at all, no prompt is shown and all twelve must be left.
        EXPECT_EQ(12 - count_of(in.rest(), "7"), prompts) << out.text;
    }
}

TEST(play_half_inning, runs_go_to_the_batting_side)
{
    for (const bool player_attacks : {true, false}) {
        SCOPED_TRACE(player_attacks);
        random_source script = generator_after(21, 0);
        // A hit, a two-run home run, then three outs.
        const std::string input = script_pitches(
            script, {hit_pitch, home_run_pitch, fly_out_pitch, fly_out_pitch, fly_out_pitch});
        // Only the attacking side changes between the two rounds; seed, input and inning stay the
        // same.
        const half_inning_run run = play_half(21, input, 3, player_attacks, true);
        ASSERT_EQ(run.status, game_status::ok);
        side_score scored;
        // Index 2 is the third inning. Whole rows are compared, so a run in another inning or on
        // the other side fails too.
        scored.by_inning[2] = 2;
        scored.total = 2;
        EXPECT_EQ(run.game.scores.player, player_attacks ? scored : side_score{});
        EXPECT_EQ(run.game.scores.computer, player_attacks ? side_score{} : scored);
    }
}

// On a terminal every text is one write: a prompt, a message, a whole board.
TEST(play_half_inning, each_text_and_each_board_is_one_write)
{
    random_source script = generator_after(41, 0);
    const std::string input = script_pitches(script, {fly_out_pitch, fly_out_pitch, fly_out_pitch});
    // Set up here and not through play_half, which keeps the text but not the sizes of the writes.
    in_process_game play(input);
    seed_random(play.game.random, 41);
    ASSERT_EQ(play_half_inning(play.io, play.game, begin_half(8, false, false)), game_status::ok);
    std::vector<std::string> writes;
    std::size_t at = 0;
    // The sizes, in order, cut the joined text back into the separate writes.
    for (const std::size_t size : play.out.writes) {
        writes.push_back(play.out.text.substr(at, size));
        at += size;
    }
    // Stops the test here if there are too few writes, as the indexing below would otherwise run
    // past the end.
    ASSERT_GE(writes.size(), 9u);
    EXPECT_EQ(writes[0], "8회 말 플레이어 공격입니다. \n\n");
    EXPECT_EQ(writes[1], "3개의 숫자를 입력합니다. (0~4) \n");
    EXPECT_EQ(writes[2], "1번째 숫자 : ");
    // Writes 3 and 4 are the prompts for the second and third numbers, so the play's message is
    // number 5 and its board number 6.
    EXPECT_EQ(writes[5], "플라이 아웃 \n");
    EXPECT_TRUE(writes[6].starts_with("\n8회 말 \n*****")) << writes[6];
    EXPECT_TRUE(writes[6].ends_with("     home\n    b s o \n    0 0 1 \n\n")) << writes[6];
    EXPECT_EQ(writes.back(), "3out이 되었습니다. \n");
}

long failing_read(void*, char*, std::size_t)
{
    // A read function reports failure as a negative errno value; the stream then keeps it as the
    // positive EIO checked below.
    return -EIO;
}

TEST(play_half_inning, input_that_cannot_be_read_stops_at_the_first_prompt)
{
    std::array<char, 16> block;
    input_stream in{failing_read, nullptr, block};
    string_output out;
    game_state game{};
    EXPECT_EQ(play_half_inning({in, out.stream, texts_in(text_encoding::utf8)}, game,
                               begin_half(2, false, true)),
              game_status::input_failed);
    EXPECT_EQ(in.error, EIO);
    EXPECT_EQ(out.text,
              "2회 말 플레이어 수비입니다. \n\n3개의 숫자를 입력합니다. (0~4) \n1번째 숫자 : ");
}

// The output's first failure is looked at before every read and at the end:
// a closing line that cannot be written fails the half, though nothing is
// read after it.
TEST(play_half_inning, a_closing_line_that_cannot_be_written_fails_the_half)
{
    random_source script = generator_after(31, 0);
    const std::string input = script_pitches(script, {fly_out_pitch, fly_out_pitch, fly_out_pitch});
    const half_inning_run whole = play_half(31, input, 1, true, true);
    ASSERT_EQ(whole.status, game_status::ok);
    const std::string closing = "3out이 되었습니다. \n";
    ASSERT_TRUE(whole.output.ends_with(closing));

    memory_input in(input);
    // One byte less than the whole game half needs, so that everything but the closing line fits.
    string_output out(false, whole.output.size() - 1);
    game_state game{};
    // Without the same seed the input would make other plays, and the length measured above would
    // mean nothing.
    seed_random(game.random, 31);
    EXPECT_EQ(play_half_inning({in.stream, out.stream, texts_in(text_encoding::utf8)}, game,
                               begin_half(1, true, true)),
              game_status::output_failed);
    // The closing line is a single write, and none of it is kept when it does not fit whole.
    EXPECT_EQ(out.text, whole.output.substr(0, whole.output.size() - closing.size()));
    EXPECT_EQ(out.stream.error, ENOSPC);
}

}  // namespace
