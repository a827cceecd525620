// What a game keeps from its first pitch to its verdict: the runs of both
// sides and the generator behind the computer's numbers. The caller owns
// it, so games side by side never touch each other.
#pragma once

#include "random.h"
#include "rules.h"

struct game_state {
    score_table scores{};
    random_source random;
};
