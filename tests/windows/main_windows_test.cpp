// yagu.exe, the Windows build, under Wine through pipes: it must play the
// very game that this host's build plays, in CP949, with every line feed
// sent as carriage return and line feed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/in_process.h"
#include "support/process.h"
#include "support/seen.h"

namespace {

// Runs yagu.exe through the build's Wine wrapper, in the build's prefix;
// CTest names all three. A launcher, when given, runs the wrapper with its
// own arguments before it.
process_result run_windows_program(const std::string& input, process_options options = {},
                                   const std::vector<std::string>& launcher = {})
{
    EXPECT_NE(environment("YAGU_WINE_RUN"), "") << "run this through CTest";
    options.input = input;
    options.args = {environment("YAGU_WINE_PREFIX"), environment("YAGU_PROGRAM")};
    options.env = {"PATH=" + environment("PATH"), "HOME=" + environment("HOME")};
    options.limit = std::chrono::seconds{180};
    if (launcher.empty()) return run_process(environment("YAGU_WINE_RUN"), options);
    options.args.insert(options.args.begin(), environment("YAGU_WINE_RUN"));
    options.args.insert(options.args.begin(), launcher.begin() + 1, launcher.end());
    return run_process(launcher.front(), options);
}

// A scratch file of this build's own, beside the tests: two builds test at
// once on one machine.
std::string scratch_path(const char* name)
{
    return (std::filesystem::current_path() / name).string();
}

void write_file(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    ASSERT_TRUE(file.flush()) << path;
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
        // Only a console takes Ctrl+Z for the end of the input: anywhere
        // else 0x1A is a byte like any other that is not a number, and its
        // line is junk, as on every other platform.
        {"0x1A in piped input is junk",
         "1 2 3\r\n4\x1A"
         "5 6\r\n",
         "1 2 3\r\n4\x1A"
         "5 6\r\n"},
        {"0x1A alone on a line", "\x1A\r\n1 2 3\r\n\x1A", "\x1A\r\n1 2 3\r\n\x1A"},
    };
    for (const early_end_case& c : cases) {
        for (const bool from_file : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (from_file ? ", from a file" : ", through a pipe"));
            process_options options;
            const std::string input_file = scratch_path("yagu-windows-input.txt");
            if (from_file) {
                write_file(input_file, c.input);
                options.stdin_path = input_file;
            }
            const process_result windows = run_windows_program(c.input, options);
            ASSERT_FALSE(windows.timed_out);
            EXPECT_EQ(windows.exit_status, exit_unfinished);
            EXPECT_EQ(windows.err, with_cr_lf(to_cp949(input_ended_notice)));

            const host_game host = host_game_for(windows, c.host_input);
            ASSERT_TRUE(host.found) << windows.out.substr(0, 2000);
            EXPECT_EQ(host.status, game_status::input_ended);
        }
    }
}

TEST(windows_program, piped_0x1a_bytes_leave_a_whole_game_to_its_verdict)
{
    // A junk line at every pitch: 0x1A at its start, in its middle, and as
    // the byte that stops a number.
    std::string input;
    const std::string numbers = long_input();
    const char* const junk[] = {"\x1A\r\n", "1 \x1A 2\r\n", "3\x1A\r\n"};
    for (std::size_t at = 0, line = 0; at < numbers.size(); ++line) {
        const std::size_t end = numbers.find('\n', at) + 1;
        input += junk[line % std::size(junk)] + numbers.substr(at, end - at);
        at = end;
    }
    const process_result windows = run_windows_program(input);
    ASSERT_FALSE(windows.timed_out);
    EXPECT_EQ(windows.exit_status, exit_finished);
    EXPECT_EQ(windows.err, "");

    const host_game host = host_game_for(windows, input);
    ASSERT_TRUE(host.found) << windows.out.substr(0, 2000);
    EXPECT_EQ(host.status, game_status::ok);
    EXPECT_TRUE(ends_with_a_verdict(windows.out, true, "\r\n"));
}

// A disk with no room at all fails the first write; one that fills part way
// through takes part of a write and then no more, which the system reports
// as no error at all. Either way the player reads why the game stopped.
TEST(windows_program, full_disk_stops_the_game_with_the_reason)
{
    const std::string no_room = to_cp949(output_failed_notice) + "No space left on device \r\n";
    {
        SCOPED_TRACE("no room at all");
        process_options options;
        options.stdout_path = "/dev/full";
        const process_result windows = run_windows_program(long_input(), options);
        ASSERT_FALSE(windows.timed_out);
        EXPECT_EQ(windows.exit_status, exit_unfinished);
        EXPECT_EQ(windows.err, no_room);
    }
    {
        SCOPED_TRACE("a disk that fills up");
        const std::string mount_point = scratch_path("yagu-small-disk");
        std::filesystem::create_directories(mount_point);
        const process_result windows =
            run_windows_program(long_input(), {}, {environment("YAGU_SMALL_DISK"), mount_point});
        ASSERT_FALSE(windows.timed_out);
        if (windows.exit_status == 77) GTEST_SKIP() << "no mount namespace for a small disk here";
        EXPECT_EQ(windows.exit_status, exit_unfinished);
        EXPECT_EQ(windows.err, no_room);
        // The game's bytes went in until the disk was full.
        EXPECT_GT(std::atol(windows.out.c_str()), 0L) << windows.out;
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
