// The built game as a player or a script runs it: through pipes, on a
// terminal, with output that cannot be written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/in_process.h"
#include "support/process.h"

namespace {

using namespace std::chrono_literals;

const std::string program = YAGU_PROGRAM;
const std::vector<std::string> utf8_env = {"LANG=C.UTF-8"};
const std::string input_ended_utf8 = "입력이 끝나 게임을 중단합니다. \n";
const std::string input_ended_cp949 = text_in(text_encoding::cp949, text::input_ended);

// The binary seeds itself from the clock: one of the seconds the run spanned
// must reproduce its output exactly in-process.
testing::AssertionResult plays_like_in_process(const process_result& run, const std::string& input,
                                               text_encoding encoding)
{
    for (std::uint32_t seed = run.clock_before; seed <= run.clock_after; ++seed) {
        if (play_in_process(seed, input, encoding).output == run.out) {
            return testing::AssertionSuccess();
        }
    }
    return testing::AssertionFailure() << "no seed from " << run.clock_before << " to "
                                       << run.clock_after << " gives this output:\n"
                                       << run.out.substr(0, 400);
}

process_result run_yagu(const std::string& input, std::vector<std::string> env = utf8_env)
{
    process_options options;
    options.input = input;
    options.env = std::move(env);
    return run_process(program, options);
}

TEST(yagu_through_a_pipe, finished_game_exits_0_after_the_verdict)
{
    const std::string input = random_input(7, 3000);
    const process_result run = run_yagu(input);
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(plays_like_in_process(run, input, text_encoding::utf8));
    EXPECT_TRUE(run.out.ends_with("승리하였습니다. \n") || run.out.ends_with("비겼습니다. \n"));
}

TEST(yagu_through_a_pipe, arguments_are_ignored)
{
    const std::string input = random_input(8, 3000);
    process_options options;
    options.input = input;
    options.env = utf8_env;
    options.args = {"--help", "-v", "extra"};
    const process_result run = run_process(program, options);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(plays_like_in_process(run, input, text_encoding::utf8));
}

struct locale_case {
    std::vector<std::string> env;
    text_encoding encoding;
};

TEST(yagu_through_a_pipe, locale_chooses_the_encoding)
{
    const locale_case cases[] = {
        {{}, text_encoding::cp949},
        {{"LANG=C"}, text_encoding::cp949},
        {{"LANG=ko_KR.EUC-KR"}, text_encoding::cp949},
        {{"LANG=ko_KR.CP949"}, text_encoding::cp949},
        {{"LANG=C.UTF-8"}, text_encoding::utf8},
        // Not installed here, and still UTF-8.
        {{"LC_ALL=ko_KR.UTF-8"}, text_encoding::utf8},
        {{"LC_CTYPE=ko_KR.utf8", "LANG=C"}, text_encoding::utf8},
        {{"LC_ALL=C", "LANG=C.UTF-8"}, text_encoding::cp949},
        {{"LC_ALL=", "LC_CTYPE=", "LANG=C.UTF-8"}, text_encoding::utf8},
    };
    const std::string input = "1 2 3\n";
    for (const locale_case& c : cases) {
        SCOPED_TRACE(c.env.empty() ? "(nothing set)" : c.env.front());
        const process_result run = run_yagu(input, c.env);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.err,
                  c.encoding == text_encoding::utf8 ? input_ended_utf8 : input_ended_cp949);
        EXPECT_TRUE(plays_like_in_process(run, input, c.encoding));
    }
}

TEST(yagu_through_a_pipe, input_ending_early_exits_1_with_a_notice)
{
    for (const std::string input : {"", "1 2", "1 2 3\n4", "1 2 3\nabc"}) {
        SCOPED_TRACE(input);
        const process_result run = run_yagu(input);
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.err, input_ended_utf8);
        // All that was shown before the end is still written out.
        EXPECT_TRUE(run.out.ends_with("번째 숫자 : ")) << run.out.substr(run.out.size() - 100);
        EXPECT_TRUE(plays_like_in_process(run, input, text_encoding::utf8));
    }
}

// To a pipe, output waits in a block buffer until it fills or the game ends;
// waiting for input does not send it.
TEST(yagu_through_a_pipe, output_is_sent_in_blocks_not_before_each_read)
{
    process_options options;
    options.input = "1 2 ";
    options.env = utf8_env;
    options.hold_input = 1500ms;
    const process_result run = run_process(program, options);
    EXPECT_EQ(run.shown_before_input_ended, 0u) << run.out.substr(0, run.shown_before_input_ended);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_TRUE(run.out.ends_with("3번째 숫자 : "));
    EXPECT_TRUE(plays_like_in_process(run, options.input, text_encoding::utf8));
}

TEST(yagu_output_errors, full_disk_exits_1_with_the_reason)
{
    for (const std::string& input : {std::string(), random_input(9, 3000)}) {
        process_options options;
        options.input = input;
        options.env = utf8_env;
        options.stdout_path = "/dev/full";
        const process_result run = run_process(program, options);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.err, "출력을 쓸 수 없어 게임을 중단합니다: No space left on device \n");
    }
}

TEST(yagu_output_errors, closed_pipe_with_sigpipe_ignored_exits_1)
{
    process_options options;
    options.input = random_input(10, 3000);
    options.env = utf8_env;
    options.ignore_sigpipe = true;
    options.close_stdout_early = true;
    const process_result run = run_process(program, options);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err, "출력을 쓸 수 없어 게임을 중단합니다: Broken pipe \n");
}

// On a terminal each prompt must be on screen before the game waits for the
// number: the test types nothing until it has seen the prompt.
TEST(yagu_on_a_terminal, every_prompt_shows_before_its_read)
{
    pty_session game = start_on_pty(program, utf8_env);
    ASSERT_TRUE(wait_for_ending(
        game, "입니다. \r\n\r\n3개의 숫자를 입력합니다. (0~4) \r\n1번째 숫자 : ", 10s))
        << game.seen;
    EXPECT_TRUE(
        game.seen.starts_with("****************************************************** \r\n"));

    for (int pitch = 0; pitch < 3; ++pitch) {
        SCOPED_TRACE(pitch);
        type_on_pty(game, "7\n");
        ASSERT_TRUE(wait_for_ending(game, "2번째 숫자 : ", 10s)) << game.seen;
        type_on_pty(game, "7\n");
        ASSERT_TRUE(wait_for_ending(game, "3번째 숫자 : ", 10s)) << game.seen;
        type_on_pty(game, "7\n");
        // Sevens never match: a foul, then the whole board, then the next pitch.
        ASSERT_TRUE(wait_for_ending(game, "3개의 숫자를 입력합니다. (0~4) \r\n1번째 숫자 : ", 10s))
            << game.seen;
    }
    // Three numbers on one line: the other two prompts show without waiting.
    type_on_pty(game, "7 7 7\n");
    ASSERT_TRUE(wait_for_ending(game, "3개의 숫자를 입력합니다. (0~4) \r\n1번째 숫자 : ", 10s))
        << game.seen;
    EXPECT_EQ(count_of(game.seen, "파울 \r\n"), 4u);
    EXPECT_NE(game.seen.find("1번째 숫자 : 7 7 7\r\n2번째 숫자 : 3번째 숫자 : 파울 \r\n"),
              std::string::npos);

    // End of input typed at the terminal ends the game.
    type_on_pty(game, "\x04");
    EXPECT_EQ(finish_pty(game, 10s), 1);
    EXPECT_TRUE(game.seen.ends_with("입력이 끝나 게임을 중단합니다. \r\n")) << game.seen;
}

}  // namespace
