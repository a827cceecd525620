// The seconds a platform's clock test sets, and the seed each must give:
// the low 32 bits of the seconds, past 2038, 2106 and 9999 too.
#pragma once

#include <cstdint>

struct clock_case {
    const char* when;
    std::int64_t seconds;
    std::uint32_t seed;
};

inline constexpr clock_case clock_cases[] = {
    {"2026-12-19 00:00:00 UTC", 1797638400, 1797638400u},
    {"2038-01-19 03:14:07 UTC, the last second of a 32-bit time_t", 2147483647, 2147483647u},
    {"2038-01-19 03:14:08 UTC", 2147483648, 2147483648u},
    {"2106-02-07 06:28:16 UTC, where the seed wraps", 4294967296, 0u},
    {"9999-12-31 23:59:59 UTC", 253402300799, 4294197631u},
};
