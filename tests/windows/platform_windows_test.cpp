// The Windows platform's own decisions, in a test program of the Windows
// build under Wine: when a console window waits for Enter before it
// closes, how writes to a file or a pipe end, and the clock's seconds, with
// the C runtime's write and clocks replaced by ones that the test steers
// (the link wraps _write, _time64 and _time32).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "console_window.h"
#include "platform.h"
#include "support/clock_cases.h"

namespace {

constexpr int output_fd = 1;

// The C runtime's write as the test steers it, for standard output only.
struct steered_write {
    bool on = false;
    std::size_t most = 0;  // the most one write takes; 0 takes nothing
    std::string taken;     // all that the writes took
    int calls = 0;
    // When error is set, each write fails with it as errno, and leaves the
    // system's error as it was, or sets it to last_error.
    int error = 0;
    bool sets_last_error = false;
    DWORD last_error = ERROR_SUCCESS;
};
steered_write steered;

// A write that loops on a write that takes nothing is stopped here, and the
// test sees the loop by the number of calls.
constexpr int calls_before_a_loop = 1000;

// Turns the steered write on for one test, and off again after it.
struct steered_output : testing::Test {
    void SetUp() override
    {
        // The steered write is behind a file or a pipe only: a console
        // takes its texts another way.
        ASSERT_NE(GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)), static_cast<DWORD>(FILE_TYPE_CHAR))
            << "run this through CTest, with standard output a pipe";
        steered = {true, 0, {}, 0, 0, false, ERROR_SUCCESS};
    }
    void TearDown() override { steered.on = false; }
};

}  // namespace

extern "C" int __real__write(int fd, const void* bytes, unsigned size);

extern "C" int __wrap__write(int fd, const void* bytes, unsigned size)
{
    if (!steered.on || fd != output_fd) return __real__write(fd, bytes, size);
    if (++steered.calls > calls_before_a_loop) {
        errno = EIO;
        return -1;
    }
    if (steered.error != 0) {
        if (steered.sets_last_error) SetLastError(steered.last_error);
        errno = steered.error;
        return -1;
    }
    const std::size_t took = std::min<std::size_t>(size, steered.most);
    steered.taken.append(static_cast<const char*>(bytes), took);
    return static_cast<int>(took);
}

namespace {

// The seconds since 1970-01-01 00:00:00 UTC that the C runtime's clocks
// report while the test sets them; the system's otherwise.
struct set_clock {
    bool on = false;
    __time64_t seconds = 0;
};
set_clock clock_set;

}  // namespace

extern "C" __time64_t __real__time64(__time64_t* now);

extern "C" __time64_t __wrap__time64(__time64_t* now)
{
    if (!clock_set.on) return __real__time64(now);
    if (now != nullptr) *now = clock_set.seconds;
    return clock_set.seconds;
}

// The time() of a 32-bit msvcrt.dll: 32 bits wide, it fails from
// 2038-01-19 03:14:08 UTC on. A 64-bit C runtime has none.
#ifndef _WIN64
extern "C" __time32_t __real__time32(__time32_t* now);

extern "C" __time32_t __wrap__time32(__time32_t* now)
{
    if (!clock_set.on) return __real__time32(now);
    const auto seconds = static_cast<__time32_t>(clock_set.seconds);
    if (seconds != clock_set.seconds) return -1;
    if (now != nullptr) *now = seconds;
    return seconds;
}
#endif

namespace {

TEST(clock_seconds, are_the_low_32_bits_of_the_seconds_in_any_year)
{
    for (const clock_case& c : clock_cases) {
        SCOPED_TRACE(c.when);
        clock_set = {true, c.seconds};
        EXPECT_EQ(clock_seconds(), c.seed);
    }
    clock_set.on = false;
}

TEST_F(steered_output, a_write_that_takes_nothing_is_a_full_disk_at_once)
{
    steered.most = 0;
    EXPECT_EQ(write_output(nullptr, "3out \n", 6), ENOSPC);
    EXPECT_EQ(steered.calls, 1);
    EXPECT_EQ(steered.taken, "");
}

// The C runtime says EINVAL for a write to a full disk and to a pipe that
// nobody reads, which the system's error tells apart: the reason the
// player reads must be the right one, whatever error an earlier call (the
// end of a piped input) left behind. Wine's C runtime fails neither way.
TEST_F(steered_output, a_failed_write_gives_the_systems_reason)
{
    struct failed_case {
        const char* name;
        DWORD left_behind;
        bool sets_last_error;
        DWORD last_error;
        const char* reason;
    };
    const failed_case cases[] = {
        {"a full disk, which the system reports no error for", ERROR_BROKEN_PIPE, false, 0,
         "No space left on device"},
        {"a pipe that nobody reads any more", ERROR_SUCCESS, true, ERROR_NO_DATA, "Broken pipe"},
        {"a pipe whose reader has gone", ERROR_SUCCESS, true, ERROR_BROKEN_PIPE, "Broken pipe"},
        {"an error of its own", ERROR_BROKEN_PIPE, true, ERROR_ACCESS_DENIED, "Invalid argument"},
    };
    // Whether the output is a console is asked once, and what the asking
    // leaves is cleared: asked before the cases, it clears none of theirs.
    EXPECT_EQ(write_output(nullptr, "", 0), 0);
    for (const failed_case& c : cases) {
        SCOPED_TRACE(c.name);
        steered = {true, 0, {}, 0, EINVAL, c.sets_last_error, c.last_error};
        SetLastError(c.left_behind);
        EXPECT_STREQ(std::strerror(write_output(nullptr, "3out \n", 6)), c.reason);
        EXPECT_EQ(steered.calls, 1);
    }
}

TEST_F(steered_output, short_writes_lose_and_repeat_nothing)
{
    const std::string_view text = "* p * 1 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 1 * \n";
    for (const std::size_t most : {1u, 3u, 7u}) {
        SCOPED_TRACE(most);
        steered = {true, most, {}, 0, 0, false, ERROR_SUCCESS};
        EXPECT_EQ(write_output(nullptr, text.data(), text.size()), 0);
        EXPECT_EQ(steered.taken, text);
    }
}

TEST(console_window, waits_only_alone_on_its_console_with_every_stream_on_it)
{
    struct window_case {
        const char* name;
        unsigned long console_processes;  // 0: no console at all
        console_streams on_console;
        bool waits;
    };
    const window_case cases[] = {
        {"started from Explorer", 1, {true, true, true}, true},
        {"started in a console the player opened", 2, {true, true, true}, false},
        {"started by a batch file in a console", 3, {true, true, true}, false},
        {"no console", 0, {false, false, false}, false},
        {"input from a file or a pipe", 1, {false, true, true}, false},
        {"output to a file or a pipe", 1, {true, false, true}, false},
        {"error to a file or a pipe", 1, {true, true, false}, false},
        {"only the error on the console", 1, {false, false, true}, false},
    };
    for (const window_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(waits_before_closing(c.console_processes, c.on_console), c.waits);
    }
}

}  // namespace
