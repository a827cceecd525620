// Composing texts in place, with numbers put in for their placeholders.
#include "compose.h"

#include <cstring>
#include <iterator>

void append_text(text_buffer& buffer, std::string_view piece)
{
    // Every text the game composes fits its space; one that does not is a
    // fault the caller sees, never a write past the end.
    if (piece.size() > buffer.bytes.size() - buffer.size) {
        buffer.overflowed = true;
        return;
    }
    // An empty piece may come with no space at all, where memcpy may not go.
    if (piece.empty()) return;
    std::memcpy(buffer.bytes.data() + buffer.size, piece.data(), piece.size());
    buffer.size += piece.size();
}

namespace {

void append_number(text_buffer& buffer, std::int32_t value)
{
    if (buffer.numbers < buffer.number_room) {
        buffer.number_at[buffer.numbers] = static_cast<std::uint16_t>(buffer.size);
    }
    ++buffer.numbers;
    char digits[12];
    char* first = std::end(digits);
    // Work on the magnitude as unsigned so that the most negative value fits.
    std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    do {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--first = '-';
    append_text(buffer, {first, static_cast<std::size_t>(std::end(digits) - first)});
}

}  // namespace

void append_formatted(text_buffer& buffer, std::string_view format, const std::int32_t* values,
                      std::size_t value_count)
{
    constexpr std::string_view placeholder = "%d";
    std::size_t used = 0;
    for (;;) {
        const std::size_t at = format.find(placeholder);
        if (at == std::string_view::npos || used == value_count) break;
        append_text(buffer, {format.data(), at});
        append_number(buffer, values[used++]);
        format.remove_prefix(at + placeholder.size());
    }
    append_text(buffer, format);
}
