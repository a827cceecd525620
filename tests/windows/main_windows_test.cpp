// yagu.exe, the Windows build, under Wine through pipes: it must play the
// very game that this host's build plays, in CP949, with every line feed
// sent as carriage return and line feed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "support/in_process.h"
#include "support/process.h"
#include "support/seen.h"

namespace {

// Runs yagu.exe through the build's Wine wrapper, in the build's prefix;
// CTest names all three.
process_result run_windows_program(const std::string& input, process_options options = {})
{
    EXPECT_NE(environment("YAGU_WINE_RUN"), "") << "run this through CTest";
    options.input = input;
    options.args = {environment("YAGU_WINE_PREFIX"), environment("YAGU_WINDOWS_PROGRAM")};
    options.env = {"PATH=" + environment("PATH"), "HOME=" + environment("HOME")};
    options.limit = std::chrono::seconds{180};
    return run_process(environment("YAGU_WINE_RUN"), options);
}

// The game this host plays on the seed that yagu.exe took from the clock:
// one of the seconds its run spanned, or a second either side, since the
// clock Wine reads and the one this host reads can stand on either side of
// a second's turn (seen with a Wine console busy beside). Not found when
// none of them plays it.
struct host_game {
    std::string output;  // with Windows line ends
    game_status status = game_status::ok;
    bool found = false;
};

host_game host_game_for(const process_result& windows, std::string_view input)
{
    for (std::uint32_t seed = windows.clock_before - 1; seed <= windows.clock_after + 1; ++seed) {
        const game_run run = play_in_process(seed, input, text_encoding::cp949);
        std::string output = with_cr_lf(run.output);
        if (output == windows.out) return {std::move(output), run.status, true};
    }
    return {};
}

// Enough pitches to finish any game, in a cycle of numbers that makes a mix
// of plays, with a line of junk and signed numbers on the way.
std::string long_input()
{
    std::string input = "x1\n+0 -0 2\n";
    const char* const cycle[] = {"0 1 2\n", "3 3 3\n", "4\n0\n1\n",
                                 "2 2 2\n", "1 4 3\n", "9 9 9\n"};
    for (int pitch = 0; pitch < 3000; ++pitch)
        input += cycle[pitch % 6];
    return input;
}

TEST(windows_program, plays_the_host_game_to_its_end)
{
    const std::string input = long_input();
    for (const bool cr_lf : {false, true}) {
        SCOPED_TRACE(cr_lf ? "CR LF line ends in the input" : "LF line ends in the input");
        const process_result windows = run_windows_program(cr_lf ? with_cr_lf(input) : input);
        ASSERT_FALSE(windows.timed_out);
        EXPECT_EQ(windows.exit_status, exit_finished);
        EXPECT_EQ(windows.err, "");

        const host_game host = host_game_for(windows, input);
        ASSERT_TRUE(host.found) << "no seed between " << windows.clock_before - 1 << " and "
                                << windows.clock_after + 1 << " plays the game yagu.exe printed:\n"
                                << windows.out.substr(0, 2000);
        EXPECT_EQ(host.status, game_status::ok);
        EXPECT_EQ(count_of(windows.out, with_cr_lf(to_cp949(three_outs_line))), 18u);
    }
}

TEST(windows_program, input_that_ends_early_stops_the_game)
{
    struct early_end_case {
        const char* name;
        std::string input;       // what yagu.exe reads
        std::string host_input;  // the same numbers for this host's build
    };
    const early_end_case cases[] = {
        {"no input at all", "", ""},
        {"end inside a pitch", "1 2 3\r\n4 5", "1 2 3\n4 5"},
        {"Ctrl+Z in redirected input ends it",
         "1 2 3\r\n4\x1A"
         "5 6\r\n",
         "1 2 3\n4"},
    };
    for (const early_end_case& c : cases) {
        SCOPED_TRACE(c.name);
        const process_result windows = run_windows_program(c.input);
        ASSERT_FALSE(windows.timed_out);
        EXPECT_EQ(windows.exit_status, exit_unfinished);
        EXPECT_EQ(windows.err, with_cr_lf(to_cp949(input_ended_notice)));

        const host_game host = host_game_for(windows, c.host_input);
        ASSERT_TRUE(host.found) << windows.out.substr(0, 2000);
        EXPECT_EQ(host.status, game_status::input_ended);
    }
}

TEST(windows_program, output_that_cannot_be_written_stops_the_game)
{
    process_options options;
    options.close_stdout_early = true;
    const process_result windows = run_windows_program(long_input(), options);
    ASSERT_FALSE(windows.timed_out);
    EXPECT_EQ(windows.exit_status, exit_unfinished);
    EXPECT_EQ(windows.err, to_cp949(output_failed_notice) + "Broken pipe \r\n");
}

}  // namespace
