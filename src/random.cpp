// The game's one pseudo-random generator: a 32-bit linear congruential
// generator that yields 15-bit results.
#include "game.h"

namespace {

// Unseeded, the generator runs as if seeded with 1.
std::uint32_t random_state = 1;

}  // namespace

void seed_random(std::uint32_t seed)
{
    random_state = seed;
}

int next_random()
{
    random_state = random_state * 214013u + 2531011u;
    return static_cast<int>((random_state >> 16) & 0x7FFFu);
}
