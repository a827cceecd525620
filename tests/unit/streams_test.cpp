// The game's own streams: the number reader over blocks of input, and the
// output block that is sent on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string>
#include <vector>

#include "compose.h"
#include "streams.h"
#include "support/memory_streams.h"

namespace {

// What one read gives: a number, a discarded line of junk, or the end.
struct read_outcome {
    read_status status;
    // Stays 0 for every outcome but a number, so two outcomes with the same status compare equal.
    std::int32_t value = 0;
    bool operator==(const read_outcome&) const = default;
};

// Lets a failed comparison print its outcomes as a readable list, such as 12, junk, 6, end,
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const read_outcome& r)
{
    switch (r.status) {
        case read_status::number:
            return os << r.value;
        case read_status::not_a_number:
            return os << "junk";
        case read_status::end:
            return os << "end";
        case read_status::failed:
            return os << "failed";
    }
    return os;
}

// Reads one input through blocks of the given size and lists each outcome, the end included. Only
// read_status::end stops the loop, so it suits inputs that do reach their end and not ones whose
// reads fail.
std::vector<read_outcome> read_until_end(const std::string& input, std::size_t block_size)
{
    memory_input in(input, block_size);
    std::vector<read_outcome> outcomes;
    for (;;) {
        read_outcome outcome{read_status::end};
        outcome.status = read_number(in.stream, outcome.value);
        // Whatever read_number leaves in the value when it finds no number is not under test, so
        // it is cleared to match the junk and end constants.
        if (outcome.status != read_status::number) outcome.value = 0;
        outcomes.push_back(outcome);
        if (outcome.status == read_status::end) return outcomes;
    }
}

struct reader_case {
    const char* name;
    std::string input;
    std::vector<read_outcome> expected;
};

constexpr read_outcome junk{read_status::not_a_number};
constexpr read_outcome end{read_status::end};
read_outcome n(std::int32_t value)
{
    return {read_status::number, value};
}

TEST(read_number, layouts_and_tokens)
{
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    // Junk drops the rest of its line: "12abc 5" gives 12, then one junk for "abc 5", and reading
    // goes on with the next line. Junk that meets the end of the input before a line break gives
    // only the end. Numbers beyond 32 bits stop at the nearest limit, so 2147483648 reads as
    // 2147483647. The NUL row passes its length, 5, because a string built from the bare literal
    // would stop at the NUL.
    const reader_case cases[] = {
        {"three on one line", "1 2 3\n", {n(1), n(2), n(3), end}},
        {"one per line", "4\n0\n2\n", {n(4), n(0), n(2), end}},
        {"blank lines and tabs wait", "\n\n \t\n  3\t4\n\n5", {n(3), n(4), n(5), end}},
        {"CR LF line ends", "1\r\n2\r\n3\r\n", {n(1), n(2), n(3), end}},
        {"vertical tab and form feed are white space", "\v1\f2\v\f3\f", {n(1), n(2), n(3), end}},
        {"CR-only line ends end a junk line", "x\r1\ry 2\r3\r", {junk, n(1), junk, n(3), end}},
        {"junk in CR LF lines", "x\r\n1\r\n", {junk, n(1), end}},
        {"signs", "+3 -2 -0 +0", {n(3), n(-2), n(0), n(0), end}},
        {"leading zeros", "007 00", {n(7), n(0), end}},
        {"out of range kept as typed", "7 -1 12", {n(7), n(-1), n(12), end}},
        {"digit run stops at a non-digit", "12abc 5\n6", {n(12), junk, n(6), end}},
        {"decimal point", "3.5\n4", {n(3), junk, n(4), end}},
        {"letters", "x\n4", {junk, n(4), end}},
        {"lone plus", "+\n1", {junk, n(1), end}},
        {"sign then space", "- 1\n2", {junk, n(2), end}},
        {"two signs", "+-1\n3", {junk, n(3), end}},
        {"numbers before junk on a line stand", "1 2 q 9\n3", {n(1), n(2), junk, n(3), end}},
        {"NUL byte", std::string("\0 5\n7", 5), {junk, n(7), end}},
        {"invalid UTF-8", "\xC0\xAF\xFF\n1", {junk, n(1), end}},
        {"beyond 32 bits",
         "2147483647 2147483648 -2147483648 -2147483649 99999999999999999999999 "
         "-99999999999999999999999",
         {n(max), n(max), n(min), n(min), n(max), n(min), end}},
        {"end inside a pitch", "1 2", {n(1), n(2), end}},
        {"end right after digits", "5", {n(5), end}},
        {"empty input", "", {end}},
        {"only white space", " \n\t\r\n", {end}},
        {"junk up to the end", "abc", {end}},
        {"lone sign at the end", "-", {end}},
        {"long junk line", "1\n" + std::string(1 << 20, 'a') + "\n2", {n(1), junk, n(2), end}},
    };
    // Small blocks make every number, sign and junk line cross a block's end.
    for (const std::size_t block_size : {4096u, 1u, 2u, 3u, 7u}) {
        for (const reader_case& c : cases) {
            // The block size is part of the trace because a row can pass with one size and fail
            // with another.
            SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(block_size));
            EXPECT_EQ(read_until_end(c.input, block_size), c.expected);
        }
    }
}

// A read function that gives some bytes, then an error.
struct failing_source {
    std::string_view bytes;
    // Counts every call, the failing ones too, so the test can tell whether the reader came back
    // after the error.
    int calls = 0;
};

// Follows the contract of a stream's read function: the number of bytes given, or an errno value
// made negative. Only the first call gives bytes, so they must fit in one block, as the 3 bytes of
// "4 5" do in 16.
long read_then_fail(void* source, char* bytes, std::size_t size)
{
    auto& s = *static_cast<failing_source*>(source);
    ++s.calls;
    if (s.calls > 1) return -EIO;
    const std::size_t count = std::min(size, s.bytes.size());
    std::copy_n(s.bytes.data(), count, bytes);
    return static_cast<long>(count);
}

TEST(read_number, a_read_error_is_not_the_end_of_the_input)
{
    failing_source source{"4 5"};
    char block[16];
    input_stream in{read_then_fail, &source, block};
    std::int32_t value = 0;
    // The space after the 4 already ends this number, so it does not depend on the read that
    // fails.
    EXPECT_EQ(read_number(in, value), read_status::number);
    EXPECT_EQ(value, 4);
    // The 5 runs into the failed read, so it still counts.
    EXPECT_EQ(read_number(in, value), read_status::number);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(read_number(in, value), read_status::failed);
    // The stream keeps the error as a positive errno value, although the read function returned it
    // negated.
    EXPECT_EQ(in.error, EIO);
    // Once failed, the input is not asked again.
    EXPECT_EQ(read_number(in, value), read_status::failed);
    // The first call gave the bytes and the second failed; the last read_number answered from the
    // stored error without a third.
    EXPECT_EQ(source.calls, 2);
}

TEST(make_output_stream, a_block_too_small_for_the_largest_text_is_refused)
{
    for (const std::size_t block_size : {0u, 1u, 100u, 2047u}) {
        SCOPED_TRACE(block_size);
        string_output out(false, std::numeric_limits<std::size_t>::max(), block_size);
        // The refusal shows in the stream's error as soon as it is made, before anything is
        // written.
        EXPECT_EQ(out.stream.error, EINVAL);
        // Writing to a refused stream must do no harm: the text is dropped, the flush reports
        // failure and nothing reaches the output.
        write_text(out.stream, "볼 \n");
        EXPECT_FALSE(flush_output(out.stream));
        EXPECT_EQ(out.text, "");
    }
    // A block of exactly largest_text bytes is enough, so the limit itself is accepted.
    string_output fits(false, std::numeric_limits<std::size_t>::max(), largest_text);
    EXPECT_EQ(fits.stream.error, 0);
}

}  // namespace
