// The rules of the game, each in its one place: who bats, how numbers
// compare, what every play does to the count, the runners and the score,
// and who wins.
#include "rules.h"

#include <cstddef>
#include <limits>

namespace {

constexpr std::int32_t balls_for_walk = 4;
constexpr std::int32_t strikes_for_out = 3;

std::int32_t saturated_sum(std::int32_t cell, std::int32_t runs)
{
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    return runs > most - cell ? most : cell + runs;
}

// A batter reaching base pushes the others along; with the bases loaded the
// runner on third is forced home. The runs that scores.
std::int32_t advance_batter(half_state& half)
{
    if (half.runners == max_runners) return 1;
    ++half.runners;
    return 0;
}

void new_batter(half_state& half)
{
    half.balls = 0;
    half.strikes = 0;
}

// The runs of the side at bat in this half.
side_score& batting_side(score_table& scores, const half_state& half)
{
    return half.player_attacks ? scores.player : scores.computer;
}

}  // namespace

half_state begin_half(std::int32_t inning, bool top_half, bool player_first)
{
    half_state half;
    half.inning = inning;
    half.top_half = top_half;
    half.player_attacks = top_half == player_first;
    return half;
}

// An endless run of walks must not overflow a total.
void score_runs(score_table& scores, const half_state& half, std::int32_t runs)
{
    if (half.inning < 1 || half.inning > innings) return;
    side_score& side = batting_side(scores, half);
    std::int32_t& cell = side.by_inning[static_cast<std::size_t>(half.inning - 1)];
    cell = saturated_sum(cell, runs);
    side.total = saturated_sum(side.total, runs);
}

pitch_match compare_numbers(const pitch_numbers& attack, const pitch_numbers& defend)
{
    pitch_match match{0, 0};
    for (std::size_t i = 0; i < attack.size(); ++i) {
        if (attack[i] != defend[i]) continue;
        ++match.matches;
        match.position = static_cast<std::int32_t>(i + 1);
    }
    // A position is told only for a single match.
    if (match.matches != 1) match.position = 0;
    return match;
}

pitch_result resolve_pitch(pitch_match match, half_state half)
{
    if (match.matches == 3) {
        const std::int32_t runs = half.runners + 1;
        half.runners = 0;
        new_batter(half);
        return {pitch_play::home_run, half, runs};
    }
    if (match.matches == 2) {
        const std::int32_t runs = advance_batter(half);
        new_batter(half);
        return {pitch_play::hit, half, runs};
    }
    if (match.matches == 1 && match.position == 1) {
        if (half.strikes + 1 < strikes_for_out) {
            ++half.strikes;
            return {pitch_play::strike, half, 0};
        }
        ++half.outs;
        new_batter(half);
        return {pitch_play::strikeout, half, 0};
    }
    if (match.matches == 1 && match.position == 2) {
        if (half.balls + 1 < balls_for_walk) {
            ++half.balls;
            return {pitch_play::ball, half, 0};
        }
        const std::int32_t runs = advance_batter(half);
        new_batter(half);
        return {pitch_play::walk, half, runs};
    }
    if (match.matches == 1) {
        ++half.outs;
        new_batter(half);
        return {pitch_play::fly_out, half, 0};
    }
    // A foul can be a strike, but never the third one.
    if (half.strikes + 1 < strikes_for_out) ++half.strikes;
    return {pitch_play::foul, half, 0};
}

verdict decide_verdict(const score_table& scores)
{
    if (scores.player.total > scores.computer.total) return verdict::player_wins;
    if (scores.player.total < scores.computer.total) return verdict::computer_wins;
    return verdict::draw;
}
