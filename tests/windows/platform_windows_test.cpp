// The Windows platform's own decisions, in a test program of the Windows
// build under Wine: when a console window waits for Enter before it
// closes, and how writes to a file or a pipe end, with the C runtime's
// write replaced by one that the test steers (the link wraps _write).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include "console_window.h"
#include "platform.h"

namespace {

constexpr int output_fd = 1;

// The C runtime's write as the test steers it, for standard output only.
struct steered_write {
    bool on = false;
    std::size_t most = 0;  // the most one write takes; 0 takes nothing
    std::string taken;     // all that the writes took
    int calls = 0;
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
        steered = {true, 0, {}, 0};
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
    const std::size_t took = std::min<std::size_t>(size, steered.most);
    steered.taken.append(static_cast<const char*>(bytes), took);
    return static_cast<int>(took);
}

namespace {

TEST_F(steered_output, a_write_that_takes_nothing_is_a_full_disk_at_once)
{
    steered.most = 0;
    EXPECT_EQ(write_output(nullptr, "3out \n", 6), ENOSPC);
    EXPECT_EQ(steered.calls, 1);
    EXPECT_EQ(steered.taken, "");
}

TEST_F(steered_output, short_writes_lose_and_repeat_nothing)
{
    const std::string_view text = "* p * 1 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 1 * \n";
    for (const std::size_t most : {1u, 3u, 7u}) {
        SCOPED_TRACE(most);
        steered = {true, most, {}, 0};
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
