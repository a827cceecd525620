// The generator's sequences for known seeds, and before any seeding.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "random.h"

namespace {

struct seeded_sequence {
    std::uint32_t seed;
    std::array<int, 5> first_five;
};

void PrintTo(const seeded_sequence& c, std::ostream* out)
{
    *out << "seed " << c.seed;
}

class random_sequence : public testing::TestWithParam<seeded_sequence> {};

TEST_P(random_sequence, first_five_results)
{
    random_source random;
    seed_random(random, GetParam().seed);
    for (const int expected : GetParam().first_five)
        EXPECT_EQ(next_random(random), expected);
}

INSTANTIATE_TEST_SUITE_P(known_seeds, random_sequence,
                         testing::Values(seeded_sequence{0, {38, 7719, 21238, 2437, 8855}},
                                         seeded_sequence{1, {41, 18467, 6334, 26500, 19169}},
                                         // The state wraps modulo 2^32.
                                         seeded_sequence{0xFFFFFFFFu,
                                                         {35, 29739, 3374, 11141, 31308}}),
                         [](const testing::TestParamInfo<seeded_sequence>& param) {
                             return "seed_" + std::to_string(param.param.seed);
                         });

TEST(random, unseeded_runs_as_seed_1)
{
    random_source random;
    for (const int expected : {41, 18467, 6334, 26500, 19169})
        EXPECT_EQ(next_random(random), expected);
}

TEST(random, reseeding_repeats_the_sequence)
{
    random_source random;
    seed_random(random, 12345);
    const int first[] = {next_random(random), next_random(random), next_random(random)};
    seed_random(random, 12345);
    for (const int expected : first)
        EXPECT_EQ(next_random(random), expected);
}

TEST(random, two_generators_side_by_side_never_touch_each_other)
{
    random_source first;
    random_source second;
    seed_random(first, 0);
    EXPECT_EQ(next_random(first), 38);
    EXPECT_EQ(next_random(second), 41) << "seeding one must leave the other unseeded";
    EXPECT_EQ(next_random(first), 7719);
    EXPECT_EQ(next_random(second), 18467);
}

}  // namespace
