// Bad input through the built game, as a script or a careless player sends
// it: what the game shows, what it says on standard error and how it exits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/in_process.h"
#include "support/played.h"
#include "support/process.h"
#include "support/seen.h"

namespace {

using namespace std::literals;

const std::string program = tested("YAGU_PROGRAM", YAGU_PROGRAM);

constexpr std::string_view prompt_1 = number_prompt_lines[0];
constexpr std::string_view prompt_2 = number_prompt_lines[1];
constexpr std::string_view prompt_3 = number_prompt_lines[2];

constexpr std::size_t megabyte = 1024 * 1024;

// One console the game may run in: its environment and the encoding its
// texts come out in.
struct console_case {
    const char* name;
    std::vector<std::string> env;
    text_encoding encoding;
};

const console_case consoles[] = {
    {"no_locale", {}, text_encoding::cp949},
    {"lang_c", {"LANG=C"}, text_encoding::cp949},
    {"lang_c_utf8", {"LANG=C.UTF-8"}, text_encoding::utf8},
};

// Input as pieces, each sent a number of times; the long ones are made only
// when their test runs.
struct piece {
    std::string_view text;
    std::size_t times = 1;
};

std::string input_of(const std::vector<piece>& pieces)
{
    std::string input;
    for (const piece& p : pieces) {
        for (std::size_t i = 0; i < p.times; ++i)
            input += p.text;
    }
    return input;
}

// Far more pitches than any game takes: whatever the clock's seed, the
// computer's draws make the outs and the game reaches its verdict.
constexpr piece whole_game{"0 0 0\n", 20000};
constexpr piece whole_game_crlf{"0 0 0\r\n", 20000};
constexpr piece ten_megabytes_of_junk{"x", 10 * megabyte};

// What the game shows of each case is what the game in-process shows of
// the same input, for the clock's seed; the case says how it ends.
struct bad_input_case {
    const char* name;
    std::vector<piece> input;
    int exit_status;
    std::string_view ends_with;  // the last text shown; empty for a finished game
};

const std::vector<bad_input_case>& bad_inputs()
{
    static const std::vector<bad_input_case> cases = {
        // Letters: the line is thrown away and the same prompt comes again.
        {"letters_line", {{"abc\n1 2\n"}}, exit_unfinished, prompt_3},
        {"letters_discard_rest_of_line", {{"1 x 2 3\n4\n"}}, exit_unfinished, prompt_3},
        {"letters_after_digits", {{"12abc 3\n"}}, exit_unfinished, prompt_2},
        {"letters_then_whole_game", {{"yagu!\n"}, whole_game}, exit_finished, {}},
        {"letters_running_into_end", {{"1 2 abc"}}, exit_unfinished, prompt_3},
        // A sign must be followed by a digit.
        {"lone_plus", {{"+\n"}}, exit_unfinished, prompt_1},
        {"lone_minus_then_numbers", {{"- 1 2 3\n"}}, exit_unfinished, prompt_1},
        {"two_signs", {{"--1\n+-2\n"}}, exit_unfinished, prompt_1},
        {"lone_sign_at_end", {{"1 2 -"}}, exit_unfinished, prompt_3},
        // Beyond 32 bits a number stops at the limit, far from 0 to 4.
        {"beyond_32_bits",
         {{"99999999999999999999 -99999999999999999999 4294967296\n"}},
         exit_unfinished,
         prompt_1},
        {"at_32_bit_limits", {{"2147483647 -2147483648 2147483648\n"}}, exit_unfinished, prompt_1},
        // A NUL is junk like any other byte that is not a digit.
        {"nul_between_numbers", {{"1\0 2 3\n4 5\n"sv}}, exit_unfinished, prompt_1},
        {"nul_at_end", {{"1 2\0"sv}}, exit_unfinished, prompt_3},
        // Bytes that are not UTF-8 at all.
        {"invalid_utf8", {{"\xff\xfe\xfd\n\xc3\x28\n1 2 3\n"}}, exit_unfinished, prompt_1},
        {"stray_continuation_byte", {{"\x80 1 2 3\n"}}, exit_unfinished, prompt_1},
        // A 10 MB line with no line feed is read through to its end.
        {"long_junk_line", {{"1 2 "}, ten_megabytes_of_junk}, exit_unfinished, prompt_3},
        {"long_number", {{"7 7 "}, {"9", 10 * megabyte}}, exit_unfinished, prompt_1},
        {"long_junk_line_then_whole_game",
         {ten_megabytes_of_junk, {"\n"}, whole_game},
         exit_finished,
         {}},
        // A carriage return is white space like a line feed.
        {"crlf_whole_game", {whole_game_crlf}, exit_finished, {}},
        {"crlf_junk_line", {{"abc\r\n1\r\n"}}, exit_unfinished, prompt_2},
        {"bare_cr", {{"1\r2\r3\r"}}, exit_unfinished, prompt_1},
        // The input ending at each position of a pitch.
        {"end_before_first_number", {}, exit_unfinished, prompt_1},
        {"end_after_blank_lines", {{" \n\t\n\n"}}, exit_unfinished, prompt_1},
        {"end_in_first_number", {{"1"}}, exit_unfinished, prompt_2},
        {"end_after_first_number", {{"1 "}}, exit_unfinished, prompt_2},
        {"end_in_second_number", {{"1 2"}}, exit_unfinished, prompt_3},
        {"end_after_second_number", {{"1 2 "}}, exit_unfinished, prompt_3},
        {"end_in_third_number", {{"1 2 3"}}, exit_unfinished, prompt_1},
        {"end_after_third_number", {{"1 2 3\n"}}, exit_unfinished, prompt_1},
        {"end_in_next_pitch", {{"1 2 3\n4"}}, exit_unfinished, prompt_2},
    };
    return cases;
}

struct bad_input_param {
    const bad_input_case* input;
    const console_case* console;
};

std::vector<bad_input_param> all_params()
{
    std::vector<bad_input_param> params;
    for (const bad_input_case& input : bad_inputs()) {
        for (const console_case& console : consoles)
            params.push_back({&input, &console});
    }
    return params;
}

class bad_input : public testing::TestWithParam<bad_input_param> {};

TEST_P(bad_input, ends_as_a_script_expects)
{
    const bad_input_case& c = *GetParam().input;
    const console_case& console = *GetParam().console;
    process_options options;
    options.input = input_of(c.input);
    options.env = console.env;
    options.limit = std::chrono::seconds(30);
    const process_result result = run_process(program, options);

    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, c.exit_status);
    const bool cp949 = console.encoding == text_encoding::cp949;
    EXPECT_EQ(result.err,
              c.exit_status == exit_finished ? "" : shown_as(input_ended_notice, cp949));
    if (c.ends_with.empty()) {
        EXPECT_TRUE(ends_with_a_verdict(result.out, cp949)) << last_characters(result.out);
    } else {
        EXPECT_TRUE(result.out.ends_with(shown_as(c.ends_with, cp949)))
            << last_characters(result.out);
    }
    EXPECT_TRUE(plays_like_in_process(result, options.input, console.encoding));
}

std::string name_of(const bad_input_param& param)
{
    return std::string(param.input->name) + "_" + param.console->name;
}

void PrintTo(const bad_input_param& param, std::ostream* out)
{
    *out << name_of(param);
}

INSTANTIATE_TEST_SUITE_P(table, bad_input, testing::ValuesIn(all_params()),
                         [](const testing::TestParamInfo<bad_input_param>& param_info) {
                             return name_of(param_info.param);
                         });

// A file of junk with no line feed, written in pieces so that this process
// never holds it whole (a child's peak memory counts its parent's at fork).
std::string junk_file(std::size_t size)
{
    const std::string path =
        testing::TempDir() + "yagu_junk_" + std::to_string(getpid()) + "_" + std::to_string(size);
    std::ofstream file(path, std::ios::binary);
    file << "1 2 ";
    const std::string piece(64 * 1024, 'x');
    for (std::size_t written = 0; written < size; written += piece.size())
        file << piece;
    if (!file) throw std::runtime_error("cannot write " + path);
    return path;
}

process_result run_on_file(const std::string& path)
{
    process_options options;
    options.stdin_path = path;
    options.limit = std::chrono::seconds(30);
    process_result result = run_process(program, options);
    std::remove(path.c_str());
    return result;
}

TEST(bad_input_memory, does_not_grow_with_a_long_line)
{
    if (under_memcheck()) GTEST_SKIP() << "memcheck's memory is its own, not the game's";
    const process_result small = run_on_file(junk_file(1 * megabyte));
    const process_result large = run_on_file(junk_file(10 * megabyte));

    for (const process_result* result : {&small, &large}) {
        ASSERT_FALSE(result->timed_out);
        EXPECT_EQ(result->exit_status, exit_unfinished);
        EXPECT_EQ(result->err, shown_as(input_ended_notice, true));
        EXPECT_GT(result->peak_rss_kib, 0);
    }
    // Holding the line, or even a tenth of it, would add at least 1 MiB.
    constexpr long margin_kib = 512;
    EXPECT_LT(large.peak_rss_kib, small.peak_rss_kib + margin_kib)
        << "1 MB line: " << small.peak_rss_kib << " KiB, 10 MB line: " << large.peak_rss_kib
        << " KiB";
}

}  // namespace
