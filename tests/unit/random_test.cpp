// The generator's sequences for known seeds and before any seeding, and
// what a player relies on: the computer's numbers come up alike, either
// side may bat first, and a known seed makes a known first pitch.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "random.h"
#include "support/in_process.h"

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

// Each of 0 to 4 is a fifth of the computer's numbers: the remainder of a
// result 0 to 32767 gives 0, 1 and 2 one time in 32768 more than 3 and 4,
// which no count here can tell.
TEST(random, the_computer_draws_each_number_alike)
{
    for (const std::uint32_t seed : {0u, 1u, 20261218u}) {
        SCOPED_TRACE(seed);
        random_source random;
        seed_random(random, seed);
        std::array<int, 5> drawn{};
        constexpr int draws = 100000;
        for (int i = 0; i < draws; ++i) {
            const std::int32_t result = next_random(random);
            ASSERT_TRUE(result >= 0 && result <= 32767) << result;
            ++drawn[static_cast<std::size_t>(result % 5)];
        }
        for (const int count : drawn)
            EXPECT_NEAR(count, draws / 5, draws / 100);
    }
}

// Who bats first is the first draw's remainder by 2: over many seconds of
// the clock, each side bats first about half the time.
TEST(random, either_side_bats_first_about_half_the_time)
{
    int player_first = 0;
    constexpr int seeds = 2000;
    for (std::uint32_t seed = 1766000000; seed < 1766000000 + seeds; ++seed) {
        random_source random;
        seed_random(random, seed);
        player_first += next_random(random) % 2;
    }
    EXPECT_NEAR(player_first, seeds / 2, seeds / 20);
}

// Seeded with 0, the first draw is 38: the player fields in the top halves,
// and the computer bats 4, 3 and 2 in the first pitch, so the player who
// types them gives up a home run at once.
TEST(random, seed_0_opens_with_the_computer_batting_4_3_2)
{
    const game_run run = play_in_process(0, "4 3 2\n");
    EXPECT_EQ(run.status, game_status::input_ended);
    EXPECT_NE(run.output.find("1회 초 플레이어 수비입니다. \n\n"
                              "3개의 숫자를 입력합니다. (0~4) \n"
                              "1번째 숫자 : 2번째 숫자 : 3번째 숫자 : "
                              "*** Home run *** \n축하합니다. \n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.game.scores.computer.total, 1);
}

}  // namespace
