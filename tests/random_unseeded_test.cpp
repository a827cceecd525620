// Before any seeding the generator runs as if seeded with 1. This lives in a
// test program of its own, so that no other test has seeded it first.
#include <gtest/gtest.h>

#include "game.h"

TEST(random_unseeded, runs_as_seed_1)
{
    for (const int expected : {41, 18467, 6334, 26500, 19169})
        EXPECT_EQ(next_random(), expected);
}
