// The built game under valgrind's memcheck, end to end: no invalid access,
// no use of uninitialised memory and no definitely lost bytes, on a finished
// game, an early end, junk and a full disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "support/in_process.h"
#include "support/process.h"

namespace {

using namespace std::literals;

const std::string program = YAGU_PROGRAM;
const std::string valgrind = YAGU_VALGRIND;

// Distinct from the game's own exit statuses.
constexpr int memcheck_failed = 99;

constexpr int exit_finished = 0;
// An early end of input and a failed write share this status, so the cases tell them apart by the
// expected stderr.
constexpr int exit_unfinished = 1;

constexpr std::string_view input_ended = "입력이 끝나 게임을 중단합니다. \n";
constexpr std::string_view output_failed = "출력을 쓸 수 없어 게임을 중단합니다: ";
constexpr std::string_view verdicts[] = {"플레이어가 승리하였습니다. \n",
                                         "컴퓨터가 승리하였습니다. \n", "비겼습니다. \n"};

// Far more pitches than any game takes, so that the clock's seed does not
// matter: the game reaches its verdict.
std::string whole_game()
{
    std::string input;
    for (int pitch = 0; pitch < 5000; ++pitch)
        input += "0 0 0\n";
    return input;
}

// One run and what it must give. The name becomes part of both the test's name and the log's file
// name, so it must be unique and hold only letters, digits and underscores.
struct memcheck_case {
    const char* name;
    std::string input;
    std::string stdout_path;
    int exit_status;
    std::string err;
};

std::vector<memcheck_case> memcheck_cases()
{
    // The junk input needs its s suffix: it holds a NUL byte, and as a plain C string it would end
    // there and lose the "1 2" line and the final "-".
    return {
        {"finished_game", whole_game(), "", exit_finished, ""},
        {"early_end", "1 2 3\n4", "", exit_unfinished, std::string(input_ended)},
        {"junk", "abc\n\xff\xfe\n+\n99999999999999999999\0 1 2\n-"s, "", exit_unfinished,
         std::string(input_ended)},
        {"full_disk", whole_game(), "/dev/full", exit_unfinished,
         std::string(output_failed) + std::strerror(ENOSPC) + " \n"},
    };
}

// GoogleTest finds this by the argument's namespace and prints the short name in place of the
// struct's contents.
void PrintTo(const memcheck_case& c, std::ostream* out)
{
    *out << c.name;
}

class memcheck : public testing::TestWithParam<memcheck_case> {};

TEST_P(memcheck, finds_nothing)
{
    const memcheck_case& c = GetParam();
    // The process id keeps test processes that run at once from sharing a log.
    const std::string log =
        testing::TempDir() + "yagu_memcheck_" + c.name + "_" + std::to_string(getpid()) + ".log";
    process_options options;
    options.input = c.input;
    options.stdout_path = c.stdout_path;
    options.env = {"LANG=C.UTF-8"};
    // Valgrind's own options must come before the program, since whatever follows it goes to the
    // program. The log file keeps valgrind's report out of stderr, which is compared exactly
    // below.
    options.args = {"--tool=memcheck",
                    "--error-exitcode=" + std::to_string(memcheck_failed),
                    "--leak-check=full",
                    "--show-leak-kinds=definite",
                    "--errors-for-leak-kinds=definite",
                    "--log-file=" + log,
                    program};
    options.limit = std::chrono::seconds(120);
    const process_result result = run_process(valgrind, options);
    const std::string report = read_file(log);
    // Removed before the first assertion, which may leave the test early; the report is already in
    // memory.
    std::remove(log.c_str());

    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, c.exit_status) << report;
    EXPECT_NE(report.find("ERROR SUMMARY: 0 errors"), std::string::npos) << report;
    EXPECT_EQ(result.err, c.err);
    // The clock's seed decides the result, so any of the three verdicts will do as the last
    // output.
    if (c.exit_status == exit_finished) {
        bool verdict_last = false;
        for (const std::string_view verdict : verdicts)
            verdict_last = verdict_last || result.out.ends_with(verdict);
        EXPECT_TRUE(verdict_last);
    }
}

INSTANTIATE_TEST_SUITE_P(end_to_end, memcheck, testing::ValuesIn(memcheck_cases()),
                         [](const testing::TestParamInfo<memcheck_case>& param_info) {
                             return std::string(param_info.param.name);
                         });

}  // namespace
