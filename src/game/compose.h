// Composing a text in place: pieces and numbers appended into a fixed space
// that the caller owns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

// The bytes composed so far in a fixed space. A piece that does not fit is
// refused, and the buffer marked overflowed.
struct text_buffer {
    std::span<char> bytes;
    std::size_t size = 0;
    bool overflowed = false;
};

// The widest number a text holds, "-2147483648".
inline constexpr std::size_t widest_number = 11;

// Puts a number in decimal at out, with a sign when negative and no
// padding; its width. There must be room for the widest.
inline std::size_t put_number(char* out, std::int32_t value)
{
    char digits[widest_number];
    std::size_t first = sizeof digits;
    // Work on the magnitude as unsigned so that the most negative value fits.
    std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    do {
        digits[--first] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) digits[--first] = '-';
    std::memcpy(out, digits + first, sizeof digits - first);
    return sizeof digits - first;
}

// Appends piece whole, or nothing when it does not fit: every text the game
// composes fits its space, and one that does not is a fault the caller
// sees, never a write past the end.
inline void append_text(text_buffer& buffer, std::string_view piece)
{
    if (piece.size() > buffer.bytes.size() - buffer.size) {
        buffer.overflowed = true;
        return;
    }
    std::memcpy(buffer.bytes.data() + buffer.size, piece.data(), piece.size());
    buffer.size += piece.size();
}

// Appends a number in decimal; nothing when the widest would not fit.
inline void append_number(text_buffer& buffer, std::int32_t value)
{
    if (widest_number > buffer.bytes.size() - buffer.size) {
        buffer.overflowed = true;
        return;
    }
    buffer.size += put_number(buffer.bytes.data() + buffer.size, value);
}

// Appends a text with its "%d" placeholders replaced by values, in order;
// those beyond the values stay as they are.
inline void append_formatted(text_buffer& buffer, std::string_view format,
                             const std::int32_t* values, std::size_t value_count)
{
    for (std::size_t used = 0; used < value_count; ++used) {
        const std::size_t at = format.find("%d");
        if (at == std::string_view::npos) break;
        append_text(buffer, {format.data(), at});
        append_number(buffer, values[used]);
        format.remove_prefix(at + 2);
    }
    append_text(buffer, format);
}
