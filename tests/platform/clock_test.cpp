// The POSIX platform's clock, read from a C library whose clock the test
// sets (the link wraps time(), and a 32-bit glibc's 64-bit __time64()): the
// seed is the low 32 bits of the seconds, past 2038, 2106 and 9999 too.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>

#include "platform.h"
#include "support/clock_cases.h"

namespace {

// The seconds since 1970-01-01 00:00:00 UTC that the C library reports
// while the test sets them; its own clock otherwise.
struct set_clock {
    bool on = false;
    std::int64_t seconds = 0;
};
set_clock clock_set;

}  // namespace

// time() with a time_t as wide as long, as glibc has always had it: 32 bits
// on a 32-bit machine, where it fails from 2038-01-19 03:14:08 UTC on.
extern "C" long __real_time(long* now);

extern "C" long __wrap_time(long* now)
{
    if (!clock_set.on) return __real_time(now);
    const auto seconds = static_cast<long>(clock_set.seconds);
    if (seconds != clock_set.seconds) {
        errno = EOVERFLOW;
        return -1;
    }
    if (now != nullptr) *now = seconds;
    return seconds;
}

// The 64-bit time() of a 32-bit glibc (2.34 and later), which a program
// built with _TIME_BITS=64 calls.
#if __TIMESIZE == 32
extern "C" long long __real___time64(long long* now);

extern "C" long long __wrap___time64(long long* now)
{
    if (!clock_set.on) return __real___time64(now);
    if (now != nullptr) *now = clock_set.seconds;
    return clock_set.seconds;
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

}  // namespace
