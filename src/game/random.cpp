// The game's one pseudo-random generator.
#include "random.h"

void seed_random(random_source& random, std::uint32_t seed)
{
    random.random_state = seed;
}

std::int32_t next_random(random_source& random)
{
    // Unsigned arithmetic wraps modulo 2^32; state 1 becomes 2745024.
    random.random_state = random.random_state * 214013u + 2531011u;
    // The low bits repeat soonest, so they are dropped: 2745024 gives 41.
    return static_cast<std::int32_t>((random.random_state >> 16) & 0x7FFFu);
}
