// Composing a text: the one way the game puts together what it writes, in
// place in the output block, without a copy or the heap.
//
// A text is composed in three steps:
//
//     text_buffer text = begin_text(out, room);  // room for at most room bytes
//     append_text(text, piece);                  // its pieces, in order
//     end_text(out, text);                       // complete: it joins the block
//
// begin_text gives room at the end of the output block, sending what waits
// there first when the room would not fit after it. Each append puts its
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

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "streams.h"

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

// Appends a number in decimal; nothing when the widest would not fit.
inline void append_number(text_buffer& buffer, std::int32_t value)
{
    if (buffer.overflowed || widest_number > buffer.bytes.size() - buffer.size) {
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
