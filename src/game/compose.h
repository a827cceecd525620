// Composing a text in place: pieces and numbers appended into a fixed space
// that the caller owns. Everything here also runs when the program is
// compiled, so that texts such as the board's template are made then.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The bytes composed so far in a fixed space. When number_at is set, the
// place of every number appended is noted there, up to number_room of them.
// A piece that does not fit is refused, and the buffer marked overflowed.
struct text_buffer {
    std::span<char> bytes;
    std::size_t size = 0;
    std::uint16_t* number_at = nullptr;
    std::size_t number_room = 0;
    std::size_t numbers = 0;
    bool overflowed = false;
};

// Appends piece whole, or nothing when it does not fit: every text the game
// composes fits its space, and one that does not is a fault the caller
// sees, never a write past the end.
constexpr void append_text(text_buffer& buffer, std::string_view piece)
{
    if (piece.size() > buffer.bytes.size() - buffer.size) {
        buffer.overflowed = true;
        return;
    }
    std::copy_n(piece.data(), piece.size(), buffer.bytes.data() + buffer.size);
    buffer.size += piece.size();
}

// Appends a number in decimal, with a sign when negative and no padding.
constexpr void append_number(text_buffer& buffer, std::int32_t value)
{
    if (buffer.numbers < buffer.number_room) {
        buffer.number_at[buffer.numbers] = static_cast<std::uint16_t>(buffer.size);
    }
    ++buffer.numbers;
    char digits[12] = {};
    std::size_t first = sizeof digits;
    // Work on the magnitude as unsigned so that the most negative value fits.
    std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    do {
        digits[--first] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) digits[--first] = '-';
    append_text(buffer, {digits + first, sizeof digits - first});
}

// Where the first "%d" of a text starts, or its size when it has none.
constexpr std::size_t placeholder_at(std::string_view format)
{
    for (std::size_t at = 0; at + 1 < format.size(); ++at) {
        if (format[at] == '%' && format[at + 1] == 'd') return at;
    }
    return format.size();
}

// Appends a text with its "%d" placeholders replaced by values, in order.
constexpr void append_formatted(text_buffer& buffer, std::string_view format,
                                const std::int32_t* values, std::size_t value_count)
{
    for (std::size_t used = 0; used < value_count; ++used) {
        const std::size_t at = placeholder_at(format);
        if (at == format.size()) break;
        append_text(buffer, {format.data(), at});
        append_number(buffer, values[used]);
        format.remove_prefix(at + 2);
    }
    append_text(buffer, format);
}
