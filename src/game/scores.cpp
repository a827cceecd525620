// Keeping the score: clearing the table and adding runs to it.
#include "scores.h"

#include <limits>

namespace {

std::int32_t saturated_sum(std::int32_t cell, std::int32_t runs)
{
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    return runs > most - cell ? most : cell + runs;
}

}  // namespace

void clear_scores(score_table& scores)
{
    for (auto& row : scores)
        row.fill(0);
}

// An endless run of walks must not overflow a total.
void score_runs(score_table& scores, int row, int inning, std::int32_t runs)
{
    auto& cells = scores[static_cast<std::size_t>(row)];
    cells[total_cell] = saturated_sum(cells[total_cell], runs);
    cells[static_cast<std::size_t>(inning)] =
        saturated_sum(cells[static_cast<std::size_t>(inning)], runs);
}
