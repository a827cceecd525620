// The game's own two streams: a reader of numbers over a block that a read
// function fills, and a block of output that a write function sends on.
#include "streams.h"

#include <cerrno>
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
int peek(input_stream& in)
{
    if (in.next == in.end && !refill(in)) return end_of_input;
    return static_cast<unsigned char>(*in.next);
}

void take(input_stream& in)
{
    ++in.next;
}

// The C locale's white space: space, tab, line feed, vertical tab, form
// feed and carriage return. The end of the input is no byte at all.
bool is_blank(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool is_digit(int c)
{
    return c >= '0' && c <= '9';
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
    while (is_blank(c)) {
        take(in);
        c = peek(in);
    }
    if (c == end_of_input) return end_status(in);

    const bool negative = c == '-';
    if (c == '+' || c == '-') {
        take(in);
        c = peek(in);
    }
    if (!is_digit(c)) return discard_line(in);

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
    } while (is_digit(c));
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

bool flush_output(output_stream& out)
{
    const std::size_t waiting = out.used;
    out.used = 0;
    return send(out, out.block.data(), waiting);
}

void make_room(output_stream& out, std::size_t size)
{
    if (out.error == 0 && size > out.block.size()) out.error = ENOBUFS;
    flush_output(out);
}
