// Composing a text in place: pieces and numbers appended into a fixed space
// that the caller owns.
#pragma once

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

// Appends piece whole, or nothing when it does not fit.
void append_text(text_buffer& buffer, std::string_view piece);
// Appends a text with its "%d" placeholders replaced by values, in order.
void append_formatted(text_buffer& buffer, std::string_view format, const std::int32_t* values,
                      std::size_t value_count);
