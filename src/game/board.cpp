// The board shown after every pitch. The board of each half is laid out
// when the program is compiled, in each encoding, with every number a single
// digit and the field picture of empty bases: a pitch copies it, puts the
// picture of its runners over that one and its numbers in their places,
// moving the rest along where a number takes more than one digit.
#include "board.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

constexpr text_id field_pictures[max_runners + 1] = {
    text_id::field_0_runners, text_id::field_1_runner, text_id::field_2_runners,
    text_id::field_3_runners};

// The numbers of a board in the order they are shown: the inning, both
// rows of the scoreboard (innings 1 to 9, then the total), then balls,
// strikes and outs.
constexpr std::size_t board_numbers = 1 + 2 * (innings + 1) + 3;
constexpr std::size_t board_room = 1024;

struct board_layout {
    std::array<char, board_room> bytes;
    std::size_t size;
    std::size_t picture_at;
    std::array<std::uint16_t, board_numbers> number_at;
};

// Lays out the board of one half from its texts, each "%d" a single place
// for a digit. A board that does not fit, or pictures of other sizes, stop
// the build.
consteval board_layout lay_out_board(const text_table& texts, bool top_half)
{
    board_layout layout{};
    std::size_t numbers = 0;
    const auto append = [&](text_id id) {
        const std::string_view text = text_of(texts, id);
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (layout.size == board_room) throw "the board does not fit board_room";
            if (text.substr(at).starts_with("%d")) {
                if (numbers == board_numbers) throw "the board has too many numbers";
                layout.number_at[numbers++] = static_cast<std::uint16_t>(layout.size);
                layout.bytes[layout.size++] = '0';
                ++at;
            } else {
                layout.bytes[layout.size++] = text[at];
            }
        }
    };
    append(text_id::board_gap);
    append(top_half ? text_id::board_inning_top : text_id::board_inning_bottom);
    append(text_id::board_frame);
    append(text_id::board_heads);
    append(text_id::board_frame);
    // The player's row always comes first, whoever bats first.
    append(text_id::board_player_row);
    append(text_id::board_frame);
    append(text_id::board_computer_row);
    append(text_id::board_last_frame);
    layout.picture_at = layout.size;
    for (const text_id picture : field_pictures) {
        if (text_of(texts, picture).size() != text_of(texts, field_pictures[0]).size())
            throw "the field pictures differ in size";
    }
    append(field_pictures[0]);
    append(text_id::count_heads);
    append(text_id::count_values);
    if (numbers != board_numbers) throw "the board has too few numbers";
    return layout;
}

// Indexed by text_encoding, then by top_half.
constexpr board_layout layouts[2][2] = {
    {lay_out_board(cp949_texts, false), lay_out_board(cp949_texts, true)},
    {lay_out_board(utf8_texts, false), lay_out_board(utf8_texts, true)},
};

text_id field_picture(std::int32_t runners)
{
    if (runners < 0) return field_pictures[0];
    if (runners > max_runners) return field_pictures[max_runners];
    return field_pictures[runners];
}

void collect_numbers(std::int32_t (&numbers)[board_numbers], const score_table& scores,
                     const half_state& half)
{
    std::size_t n = 0;
    numbers[n++] = half.inning;
    for (const side_score* side : {&scores.player, &scores.computer}) {
        for (const std::int32_t runs : side->by_inning)
            numbers[n++] = runs;
        numbers[n++] = side->total;
    }
    numbers[n++] = half.balls;
    numbers[n++] = half.strikes;
    numbers[n++] = half.outs;
}

}  // namespace

void render_board(text_buffer& buffer, const text_table& texts, const score_table& scores,
                  const half_state& half)
{
    const board_layout& layout =
        layouts[texts.encoding == text_encoding::utf8][half.top_half ? 1 : 0];
    std::int32_t numbers[board_numbers];
    collect_numbers(numbers, scores, half);
    // Room for the board with every number at its widest.
    if (layout.size + board_numbers * (widest_number - 1) > buffer.bytes.size() - buffer.size) {
        buffer.overflowed = true;
        return;
    }
    char* const board = buffer.bytes.data() + buffer.size;
    std::memcpy(board, layout.bytes.data(), layout.size);
    const std::string_view picture = text_of(texts, field_picture(half.runners));
    std::memcpy(board + layout.picture_at, picture.data(), picture.size());

    std::size_t size = layout.size;
    std::size_t moved = 0;  // how far the wider numbers so far moved the rest
    const std::uint16_t* at = layout.number_at.data();
    for (const std::int32_t value : numbers) {
        char* const place = board + *at++ + moved;
        if (static_cast<std::uint32_t>(value) <= 9) {
            *place = static_cast<char>('0' + value);
            continue;
        }
        char digits[widest_number];
        const std::size_t width = put_number(digits, value);
        std::memmove(place + width, place + 1, size - static_cast<std::size_t>(place + 1 - board));
        std::memcpy(place, digits, width);
        size += width - 1;
        moved += width - 1;
    }
    buffer.size += size;
}
