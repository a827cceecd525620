// The rules: who bats, how numbers compare, what each play does to the
// count, the runners and the score, and who wins.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "rules.h"

namespace {

// One row: two pitches of three numbers, and what comparing them must give. The position is 0
// unless exactly one place matches. Then it is that place counted from 1, so {0, 2, 0} against {1,
// 2, 3} gives 1 match at position 2.
struct compare_case {
    pitch_numbers attack;
    pitch_numbers defend;
    std::int32_t matches;
    std::int32_t position;
};

TEST(compare_numbers, counts_equal_positions_and_names_a_single_one)
{
    // Numbers such as 7, 9 and -1 are compared like all others: {-1, 2, 9} against {4, 2, 4}
    // matches at place 2 alone.
    const compare_case cases[] = {
        {{1, 2, 3}, {1, 2, 3}, 3, 0},
        {{1, 2, 3}, {1, 2, 4}, 2, 0},
        {{4, 2, 3}, {1, 2, 3}, 2, 0},
        {{1, 0, 0}, {1, 2, 3}, 1, 1},
        {{0, 2, 0}, {1, 2, 3}, 1, 2},
        {{0, 0, 3}, {1, 2, 3}, 1, 3},
        {{0, 0, 0}, {1, 2, 3}, 0, 0},
        {{7, 7, 7}, {4, 4, 4}, 0, 0},
        {{-1, 2, 9}, {4, 2, 4}, 1, 2},
        // The same digits in other places do not count.
        {{3, 1, 2}, {1, 2, 3}, 0, 0},
    };
    for (const compare_case& c : cases) {
        // Each row is compared both ways round, since neither the count nor the position may
        // depend on which pitch attacks.
        const pitch_match forward = compare_numbers(c.attack, c.defend);
        const pitch_match backward = compare_numbers(c.defend, c.attack);
        for (const pitch_match& m : {forward, backward}) {
            // A failure prints the row's attack numbers run together, for the backward comparison
            // too, so {-1, 2, 9} shows as -129.
            EXPECT_EQ(m.matches, c.matches) << c.attack[0] << c.attack[1] << c.attack[2];
            EXPECT_EQ(m.position, c.position) << c.attack[0] << c.attack[1] << c.attack[2];
        }
    }
}

// A count as the cases below write it: balls, strikes, outs, runners.
struct count {
    std::int32_t balls;
    std::int32_t strikes;
    std::int32_t outs;
    // How many runners are on base, from 0 to 3, not which bases they hold. A hit or a walk adds
    // one, and with 3 on it stays 3 and scores a run.
    std::int32_t runners;
};

// Takes the inning and the sides from begin_half and overwrites only the four counters. It is the
// bottom of inning 5 with the player batting first, so the computer attacks.
half_state half_with(const count& c)
{
    half_state half = begin_half(5, false, true);
    half.balls = c.balls;
    half.strikes = c.strikes;
    half.outs = c.outs;
    half.runners = c.runners;
    return half;
}

// Puts all seven fields of a half into one string, so a single comparison covers them and a
// failure shows both states in words.
std::string describe(const half_state& s)
{
    return "inning " + std::to_string(s.inning) + (s.top_half ? " top" : " bottom") +
           (s.player_attacks ? " player" : " computer") + " balls " + std::to_string(s.balls) +
           " strikes " + std::to_string(s.strikes) + " outs " + std::to_string(s.outs) +
           " runners " + std::to_string(s.runners);
}

// One pitch: the count before it, the match it made, and the play, count and runs that must
// follow. The runs are those of this pitch alone, not a running total.
struct play_case {
    const char* name;
    count before;
    pitch_match match;
    pitch_play play;
    count after;
    std::int32_t runs;
};

// What a pitch does to the count, the runners and the outs, and the runs
// it scores; the inning and who bats stay as they were.
TEST(resolve_pitch, every_play)
{
    using enum pitch_play;
    // A home run scores the runners and the batter, so the grand slam gives 3 + 1 = 4 and empties
    // the bases, while the 1 out stays. A foul adds a strike only below two, so it cannot strike a
    // batter out. After a third out the state still reads 3 outs, as resolve_pitch does not start
    // the next half.
    const play_case cases[] = {
        {"solo home run", {0, 0, 0, 0}, {3, 0}, home_run, {0, 0, 0, 0}, 1},
        {"grand slam", {2, 1, 1, 3}, {3, 0}, home_run, {0, 0, 1, 0}, 4},
        {"two-run home run", {3, 2, 2, 1}, {3, 0}, home_run, {0, 0, 2, 0}, 2},
        {"hit", {3, 2, 0, 0}, {2, 0}, hit, {0, 0, 0, 1}, 0},
        {"hit with two on", {1, 0, 1, 2}, {2, 0}, hit, {0, 0, 1, 3}, 0},
        {"hit with the bases loaded", {1, 1, 2, 3}, {2, 0}, hit, {0, 0, 2, 3}, 1},
        {"first strike", {0, 0, 0, 0}, {1, 1}, strike, {0, 1, 0, 0}, 0},
        {"second strike", {3, 1, 2, 3}, {1, 1}, strike, {3, 2, 2, 3}, 0},
        {"strikeout", {1, 2, 0, 1}, {1, 1}, strikeout, {0, 0, 1, 1}, 0},
        {"strikeout at full count", {3, 2, 1, 2}, {1, 1}, strikeout, {0, 0, 2, 2}, 0},
        {"first ball", {0, 2, 0, 0}, {1, 2}, ball, {1, 2, 0, 0}, 0},
        {"third ball", {2, 0, 2, 3}, {1, 2}, ball, {3, 0, 2, 3}, 0},
        {"walk", {3, 1, 0, 1}, {1, 2}, walk, {0, 0, 0, 2}, 0},
        {"walk at full count", {3, 2, 0, 0}, {1, 2}, walk, {0, 0, 0, 1}, 0},
        {"walk with the bases loaded", {3, 0, 1, 3}, {1, 2}, walk, {0, 0, 1, 3}, 1},
        {"fly out", {2, 1, 0, 2}, {1, 3}, fly_out, {0, 0, 1, 2}, 0},
        {"fly out at full count", {3, 2, 0, 0}, {1, 3}, fly_out, {0, 0, 1, 0}, 0},
        {"third out keeps the runners", {0, 0, 2, 3}, {1, 3}, fly_out, {0, 0, 3, 3}, 0},
        {"foul is a strike", {2, 0, 0, 0}, {0, 0}, foul, {2, 1, 0, 0}, 0},
        {"foul at two strikes", {3, 2, 2, 3}, {0, 0}, foul, {3, 2, 2, 3}, 0},
    };
    for (const play_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The match comes straight from the row and not from compare_numbers, so a failure here
        // points at resolve_pitch.
        const pitch_result result = resolve_pitch(c.match, half_with(c.before));
        EXPECT_EQ(result.play, c.play);
        // half_with gives both sides of the comparison the same inning and batting side, so a play
        // that changed either would fail here.
        EXPECT_EQ(describe(result.after), describe(half_with(c.after)));
        EXPECT_EQ(result.runs, c.runs);
    }
}

TEST(begin_half, the_side_batting_in_the_top_halves_fields_in_the_bottom_halves)
{
    // The four rows are all the combinations: the player attacks exactly when top_half equals
    // player_first.
    struct half_case {
        bool top_half;
        bool player_first;
        bool player_attacks;
    };
    const half_case cases[] = {
        {true, true, true},
        {false, true, false},
        {true, false, false},
        {false, false, true},
    };
    for (const half_case& c : cases) {
        const half_state half = begin_half(4, c.top_half, c.player_first);
        EXPECT_EQ(half.player_attacks, c.player_attacks) << c.top_half << c.player_first;
        EXPECT_EQ(half.inning, 4);
        EXPECT_EQ(half.top_half, c.top_half);
        EXPECT_EQ(half.balls + half.strikes + half.outs + half.runners, 0);
        // A half that counted as over from the start would leave its side no pitch to bat.
        EXPECT_FALSE(half_over(half));
    }
}

TEST(score_runs, go_to_the_batting_side_its_inning_and_its_total_only)
{
    score_table scores{};
    // Starting from values other than 0 shows that runs are added and not stored over: 5 + 4 = 9
    // in the total and 3 + 4 = 7 in the inning. Innings count from 1 and cells from 0, so inning 2
    // is cell 1, and its neighbour must keep its 2.
    scores.player.total = 5;
    scores.player.by_inning[1] = 3;
    scores.player.by_inning[0] = 2;
    score_runs(scores, begin_half(2, true, true), 4);
    score_table expected{};
    expected.player.total = 9;
    expected.player.by_inning[1] = 7;
    expected.player.by_inning[0] = 2;
    EXPECT_EQ(scores, expected);

    // In the bottom half the side that batted first fields.
    score_runs(scores, begin_half(9, false, true), 2);
    // The expected table carries on from the first step, so the player's 9 must still stand.
    // Inning 9 fills cell 8, the last one.
    expected.computer.total = 2;
    expected.computer.by_inning[8] = 2;
    EXPECT_EQ(scores, expected);

    // An inning outside the nine has no cell: nothing is scored.
    for (const std::int32_t inning : {0, 10, -1}) {
        // The half is begun with a valid inning and changed afterwards, so the odd number is put
        // to score_runs and not to begin_half. The total must stay as it was too, not just the
        // cells.
        half_state outside = begin_half(1, true, true);
        outside.inning = inning;
        score_runs(scores, outside, 1);
        EXPECT_EQ(scores, expected) << inning;
    }
}

TEST(score_runs, totals_stop_at_the_largest_value)
{
    // An endless run of walks, a day of piped input, must not overflow.
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    struct overflow_case {
        std::int32_t total_before;
        std::int32_t inning_before;
        std::int32_t runs;
        std::int32_t total_after;
        std::int32_t inning_after;
    };
    // The total and the inning stop separately. most - 4 plus 4 just reaches the largest value;
    // most - 3 plus 4 would pass it by one and stops there, while the inning still takes all four
    // runs, 3 + 4 = 7.
    const overflow_case cases[] = {
        {most - 4, 3, 4, most, 7},   {most - 3, 3, 4, most, 7}, {most, most - 1, 1, most, most},
        {most, most, 4, most, most}, {most - 1, 0, 1, most, 1},
    };
    for (const overflow_case& c : cases) {
        SCOPED_TRACE(c.total_before);
        score_table scores{};
        scores.computer.total = c.total_before;
        scores.computer.by_inning[5] = c.inning_before;
        // The player does not bat first here, so in the top half the runs go to the computer, and
        // inning 6 is cell 5.
        score_runs(scores, begin_half(6, true, false), c.runs);
        EXPECT_EQ(scores.computer.total, c.total_after);
        EXPECT_EQ(scores.computer.by_inning[5], c.inning_after);
        EXPECT_EQ(scores.player, side_score{});
    }
}

TEST(decide_verdict, the_higher_total_wins_and_equal_totals_draw)
{
    struct verdict_case {
        std::int32_t player;
        std::int32_t computer;
        verdict result;
    };
    // Draws are tried at 0 and at 12, so equal totals draw whether or not anyone has scored.
    const verdict_case cases[] = {
        {1, 0, verdict::player_wins},
        {0, 1, verdict::computer_wins},
        {0, 0, verdict::draw},
        {12, 12, verdict::draw},
        {10, 9, verdict::player_wins},
        {std::numeric_limits<std::int32_t>::max(), 3, verdict::player_wins},
    };
    for (const verdict_case& c : cases) {
        score_table scores{};
        scores.player.total = c.player;
        scores.computer.total = c.computer;
        // Only the totals decide, not the innings.
        scores.computer.by_inning[0] = 99;
        EXPECT_EQ(decide_verdict(scores), c.result) << c.player << " to " << c.computer;
    }
}

}  // namespace
