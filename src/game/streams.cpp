// The game's own two streams: a reader of numbers over a block that a read
// function fills, and a writer of whole texts into a block that a write
// function sends on.
#include "streams.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <limits>

namespace {

constexpr int end_of_input = -1;

// Fills the block again; false once the input has ended or failed.
bool refill(input_stream& in)
{
    if (in.ended) return false;
    const long got = in.read(in.source, in.block.data(), in.block.size());
    if (got > 0) {
        in.next = in.block.data();
        in.end = in.next + got;
        return true;
    }
    // An input that has ended stays ended, so the read function is not asked
    // again.
    in.ended = true;
    in.error = static_cast<int>(-got);
    return false;
}

// The next byte without taking it, or end_of_input.
inline int peek(input_stream& in)
{
    if (in.next == in.end && !refill(in)) return end_of_input;
    return static_cast<unsigned char>(*in.next);
}

inline void take(input_stream& in)
{
    ++in.next;
}

// What a byte is to the reader, by table: one look-up a byte.
enum class byte_kind : std::uint8_t { other, blank, digit, sign };

constexpr std::array<byte_kind, 256> byte_kinds = [] {
    std::array<byte_kind, 256> kinds{};
    // The C locale's white space: space, tab, line feed, vertical tab, form
    // feed and carriage return.
    for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'})
        kinds[static_cast<unsigned char>(c)] = byte_kind::blank;
    for (char c = '0'; c <= '9'; ++c)
        kinds[static_cast<unsigned char>(c)] = byte_kind::digit;
    kinds['+'] = byte_kind::sign;
    kinds['-'] = byte_kind::sign;
    return kinds;
}();

// The end of the input is no kind of byte the reader takes.
byte_kind kind_of(int c)
{
    return c == end_of_input ? byte_kind::other : byte_kinds[static_cast<std::size_t>(c)];
}

read_status end_status(const input_stream& in)
{
    return in.error != 0 ? read_status::failed : read_status::end;
}

// Throws away the rest of a line of junk, up to a line feed or a carriage
// return, so that CR-only line ends end it too; an input that ends inside it
// has ended.
read_status discard_line(input_stream& in)
{
    for (;;) {
        const int c = peek(in);
        if (c == end_of_input) return end_status(in);
        take(in);
        if (c == '\n' || c == '\r') return read_status::not_a_number;
    }
}

bool send(output_stream& out, const char* bytes, std::size_t size)
{
    if (out.error == 0 && size > 0) {
        out.error = out.write(out.sink, bytes, size);
        out.mid_line = bytes[size - 1] != '\n';
    }
    return out.error == 0;
}

}  // namespace

read_status read_number(input_stream& in, std::int32_t& value)
{
    int c = peek(in);
    while (kind_of(c) == byte_kind::blank) {
        take(in);
        c = peek(in);
    }
    if (c == end_of_input) return end_status(in);

    const bool negative = c == '-';
    if (kind_of(c) == byte_kind::sign) {
        take(in);
        c = peek(in);
    }
    if (kind_of(c) != byte_kind::digit) return discard_line(in);

    // Saturate at the limit, so that any number of digits fits.
    const std::int64_t limit =
        negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                 : std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    do {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) magnitude = limit;
        take(in);
        c = peek(in);
    } while (kind_of(c) == byte_kind::digit);
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return read_status::number;
}

output_stream make_output_stream(write_function write, void* sink, std::span<char> block,
                                 bool buffered)
{
    output_stream out{write, sink, block, buffered};
    if (block.size() < largest_text) out.error = EINVAL;
    return out;
}

bool write_text_slowly(output_stream& out, std::string_view text)
{
    // Bigger than a whole block: what is waiting goes first, then the text.
    if (text.size() > out.block.size())
        return flush_output(out) && send(out, text.data(), text.size());
    text_buffer place = begin_text(out, text.size());
    append_text(place, text);
    return end_text(out, place);
}

text_buffer begin_text(output_stream& out, std::size_t size)
{
    if (out.error == 0 && size > out.block.size()) out.error = ENOBUFS;
    if (out.error != 0) return {};
    // A text that does not fit what is left starts a fresh block.
    if (size > out.block.size() - out.used && !flush_output(out)) return {};
    return {{out.block.data() + out.used, size}};
}

bool end_text(output_stream& out, const text_buffer& text)
{
    if (out.error != 0) return false;
    if (text.overflowed) {
        out.error = ENOBUFS;
        return false;
    }
    out.used += text.size;
    return out.buffered || flush_output(out);
}

bool flush_output(output_stream& out)
{
    const std::size_t waiting = out.used;
    out.used = 0;
    return send(out, out.block.data(), waiting);
}

bool end_open_line(output_stream& out, const text_table& texts)
{
    if (out.buffered || !out.mid_line) return out.error == 0;
    return write_text(out, text_of(texts, text_id::notice_line_break));
}
