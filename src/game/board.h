// The board shown after every pitch: the inning, the scoreboard of both
// sides, the field picture and the count.
#pragma once

#include "compose.h"
#include "rules.h"
#include "texts.h"

// Appends the board of the running half-inning to buffer, every text of it
// from texts; a board that does not fit leaves the buffer overflowed.
void render_board(text_buffer& buffer, const text_table& texts, const score_table& scores,
                  const half_state& half);
