// Loaded ahead of the C library by bench/whole_program.sh, so that the game
// seeds its generator with the same second on every run and a whole game
// costs the same count of instructions each time.
#include <ctime>

extern "C" std::time_t time(std::time_t* now)
{
    constexpr std::time_t fixed_second = 1766016000;  // 2025-12-18 00:00:00 UTC
    if (now != nullptr) *now = fixed_second;
    return fixed_second;
}
