// The pseudo-random source behind every draw of the game: a 32-bit linear
// congruential generator that yields 15-bit results.
#pragma once

#include <cstdint>

struct random_source {
    // Unseeded, the generator runs as if seeded with 1.
    std::uint32_t random_state = 1;
};

void seed_random(random_source& random, std::uint32_t seed);
// The next number, 0 to 32767.
std::int32_t next_random(random_source& random);
