// The board shown after every pitch, composed from the texts of the table it
// is given: the board of the half with the inning and both score rows, the
// field picture of its runners, then the count.
#include "board.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::array<text_id, max_runners + 1> field_pictures = {
    text_id::field_0_runners, text_id::field_1_runner, text_id::field_2_runners,
    text_id::field_3_runners};

text_id field_picture(std::int32_t runners)
{
    if (runners < 0) return field_pictures[0];
    if (runners > max_runners) return field_pictures[max_runners];
    return field_pictures[static_cast<std::size_t>(runners)];
}

}  // namespace

void render_board(text_buffer& buffer, const text_table& texts, const score_table& scores,
                  const half_state& half)
{
    // The inning, then each side's innings 1 to 9 and its total, the
    // player's first.
    std::array<std::int32_t, 1 + 2 * (innings + 1)> numbers;
    std::size_t n = 0;
    numbers[n++] = half.inning;
    for (const side_score* side : {&scores.player, &scores.computer}) {
        for (const std::int32_t runs : side->by_inning)
            numbers[n++] = runs;
        numbers[n++] = side->total;
    }
    append_formatted(buffer, texts, half.top_half ? text_id::board_top : text_id::board_bottom,
                     numbers);
    append_text(buffer, text_of(texts, field_picture(half.runners)));
    const std::array<std::int32_t, 3> count = {half.balls, half.strikes, half.outs};
    append_formatted(buffer, texts, text_id::board_count, count);
}
