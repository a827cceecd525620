// Composing a text: the one way the game puts together what it writes, in
// place in the output block, without a copy or the heap.
//
// A text is composed in three steps:
//
//     text_buffer text = begin_text(out, room);  // room for at most room bytes
//     append_text(text, piece);                  // its pieces, in order: bytes
//     append_formatted(text, texts, id, values); // or a text with its numbers
//     end_text(out, text);                       // complete: it joins the block
//
// begin_text gives room at the end of the output block, sending what waits
// there first when the room would not fit after it. A text of the table
// with numbers needs its size and widest_number - 1 more for each number;
// largest_text (streams.h) holds any text the game composes. Each append puts its
// piece after the last one, or, when the piece does not fit what is left,
// refuses it and marks the text overflowed; an overflowed text takes nothing
// more. end_text adds the text to the block, and unbuffered output (a
// terminal) sends it at once, in one write, so that a text shows whole or not
// at all.
//
// A text never goes out cut short, nor is written past its room: room beyond
// a whole block, or a text that overflowed, fails the output (ENOBUFS). Once
// the output has failed, begin_text gives no room and nothing more is sent;
// the first failure stays in out.error, for the caller to look at when it
// suits it. write_text is the three steps for a text of one piece.
#pragma once

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "streams.h"
#include "texts.h"

// The bytes composed so far in a fixed space.
struct text_buffer {
    std::span<char> bytes;
    std::size_t size = 0;
    bool overflowed = false;
};

inline text_buffer begin_text(output_stream& out, std::size_t room)
{
    if (room > out.block.size() - out.used) make_room(out, room);
    if (out.error != 0) return {};
    return {{out.block.data() + out.used, room}};
}

inline void end_text(output_stream& out, const text_buffer& text)
{
    if (text.overflowed) {
        if (out.error == 0) out.error = ENOBUFS;
        return;
    }
    // A failed output gave no room, so this text is empty.
    out.used += text.size;
    if (!out.buffered) flush_output(out);
}

inline void append_text(text_buffer& buffer, std::string_view piece)
{
    if (buffer.overflowed || piece.size() > buffer.bytes.size() - buffer.size) {
        buffer.overflowed = true;
        return;
    }
    std::memcpy(buffer.bytes.data() + buffer.size, piece.data(), piece.size());
    buffer.size += piece.size();
}

inline void write_text(output_stream& out, std::string_view text)
{
    text_buffer place = begin_text(out, text.size());
    append_text(place, text);
    end_text(out, place);
}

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

// Appends a text of the table with its numbers, in order, in the places of
// its "%d"s, in decimal with a sign when negative and no padding. A text
// given other than its count of numbers is refused, as one that does not
// fit with every number at its widest is.
template <std::size_t count>
void append_formatted(text_buffer& buffer, const text_table& texts, text_id id,
                      const std::array<std::int32_t, count>& values)
{
    const text_place& place = texts.places[static_cast<std::size_t>(id)];
    if (buffer.overflowed || values.size() != place.numbers ||
        place.size + values.size() * (widest_number - 1) > buffer.bytes.size() - buffer.size) {
        buffer.overflowed = true;
        return;
    }
    char* const text = buffer.bytes.data() + buffer.size;
    std::memcpy(text, texts.bytes.data() + place.start, place.size);
    const std::uint16_t* const places = texts.number_at.data() + place.first_number;
    // Numbers of one digit, the most usual, just take their places. (Told
    // apart all at once, which the compiler does in a few vector steps.)
    std::uint32_t wider = 0;
    for (const std::int32_t value : values)
        wider |= static_cast<std::uint32_t>(value) > 9;
    if (wider == 0) {
        for (std::size_t i = 0; i < values.size(); ++i)
            text[places[i]] = static_cast<char>('0' + values[i]);
        buffer.size += place.size;
        return;
    }
    std::size_t size = place.size;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::int32_t value = values[i];
        char* const at = text + places[i] + (size - place.size);
        if (static_cast<std::uint32_t>(value) <= 9) {
            *at = static_cast<char>('0' + value);
            continue;
        }
        // A wider number moves the rest of the text along.
        char digits[widest_number];
        const std::size_t width = put_number(digits, value);
        std::memmove(at + width, at + 1, static_cast<std::size_t>(text + size - (at + 1)));
        std::memcpy(at, digits, width);
        size += width - 1;
    }
    buffer.size += size;
}
