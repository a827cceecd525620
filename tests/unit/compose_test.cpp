// Composing texts in place: begin, append and end, each text one write on a
// terminal, numbers put in for their placeholders, and a bound that no text
// passes, which fails the output rather than send a text cut short.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "compose.h"
#include "support/in_process.h"
#include "support/memory_streams.h"

namespace {

// Texts with numbers in every arrangement, packed as the game's own are.
constexpr text_table formats = texts_with(std::array{
    text_entry{text_id::header_top_attack, "%d회 초 \n"},
    text_entry{text_id::board_count, "    %d %d %d \n\n"},
    text_entry{text_id::title_name, "* %d * %d *"},
    text_entry{text_id::title_frame, "%d|%d|%d"},
    text_entry{text_id::title_empty, "%d%d"},
});

template <std::size_t count>
std::string composed(text_id id, const std::array<std::int32_t, count>& values)
{
    std::array<char, 128> bytes{};
    text_buffer buffer{bytes};
    append_formatted(buffer, formats, id, values);
    EXPECT_FALSE(buffer.overflowed);
    return {bytes.data(), buffer.size};
}

TEST(append_formatted, numbers_take_the_placeholders_in_order)
{
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(composed(text_id::header_top_attack, std::array{7}), "7회 초 \n");
    EXPECT_EQ(composed(text_id::board_count, std::array{3, 0, 2}), "    3 0 2 \n\n");
    EXPECT_EQ(composed(text_id::title_name, std::array{10, 104}), "* 10 * 104 *");
    EXPECT_EQ(composed(text_id::title_frame, std::array{most, least, -5}),
              "2147483647|-2147483648|-5");
    // A wide number among narrow ones moves only what follows it.
    EXPECT_EQ(composed(text_id::title_frame, std::array{1, 23, 4}), "1|23|4");
    EXPECT_EQ(composed(text_id::title_frame, std::array{9, 0, 10}), "9|0|10");
    EXPECT_EQ(composed(text_id::title_empty, std::array{-1, 5}), "-15");
}

TEST(append_formatted, a_text_given_other_than_its_count_of_numbers_is_refused)
{
    std::array<char, 128> bytes{};
    text_buffer buffer{bytes};
    append_formatted(buffer, formats, text_id::board_count, std::array{1, 2});
    EXPECT_TRUE(buffer.overflowed);
    EXPECT_EQ(buffer.size, 0u);
    text_buffer more{bytes};
    append_formatted(more, formats, text_id::header_top_attack, std::array{1, 2});
    EXPECT_TRUE(more.overflowed);
}

TEST(append_text, a_piece_that_does_not_fit_is_refused_whole)
{
    std::array<char, 8> bytes{};
    bytes.fill('#');
    text_buffer buffer{{bytes.data(), 5}};
    append_text(buffer, "abc");
    append_text(buffer, "def");
    EXPECT_TRUE(buffer.overflowed);
    EXPECT_EQ(buffer.size, 3u);
    EXPECT_EQ(std::string(bytes.data(), bytes.size()), "abc#####") << "nothing past what fit";
    // Once a piece was refused, the text takes nothing more, even what fits.
    append_text(buffer, "g");
    append_formatted(buffer, formats, text_id::header_top_attack, std::array{1});
    EXPECT_EQ(buffer.size, 3u);
    EXPECT_EQ(std::string(bytes.data(), bytes.size()), "abc#####");
}

TEST(write_text, unbuffered_each_text_is_one_write)
{
    string_output out(false);
    write_text(out.stream, "1번째 숫자 : ");
    write_text(out.stream, "볼 \n");
    EXPECT_EQ(out.text, "1번째 숫자 : 볼 \n");
    EXPECT_EQ(out.writes, (std::vector<std::size_t>{std::string_view("1번째 숫자 : ").size(),
                                                    std::string_view("볼 \n").size()}));
}

TEST(write_text, buffered_texts_wait_for_a_full_block)
{
    string_output out(true, std::numeric_limits<std::size_t>::max(), largest_text);
    const std::string first(1000, 'a'), second(1000, 'b'), third(100, 'c');
    write_text(out.stream, first);
    write_text(out.stream, second);
    EXPECT_EQ(out.text, "") << "nothing goes out before the block is full";
    // Too big for what is left: the block goes first, the text starts the next.
    write_text(out.stream, third);
    EXPECT_EQ(out.text, first + second);
    write_text(out.stream, "k");
    EXPECT_EQ(out.flushed(), first + second + third + "k");
    EXPECT_EQ(out.writes, (std::vector<std::size_t>{2000, 101}));
}

TEST(write_text, the_first_failure_stops_all_later_writes)
{
    for (const bool buffered : {false, true}) {
        SCOPED_TRACE(buffered ? "buffered" : "unbuffered");
        string_output out(buffered, 5);
        write_text(out.stream, "abc");
        EXPECT_TRUE(flush_output(out.stream));
        write_text(out.stream, "def");
        EXPECT_FALSE(flush_output(out.stream));
        EXPECT_EQ(out.stream.error, ENOSPC);
        out.budget = 1000;  // room again, but the stream stays failed
        write_text(out.stream, "g");
        EXPECT_FALSE(flush_output(out.stream));
        text_buffer place = begin_text(out.stream, 1);
        append_text(place, "h");
        end_text(out.stream, place);
        // A text larger than a block is held back too.
        write_text(out.stream, std::string(out.block.size() + 1, 'i'));
        EXPECT_EQ(out.stream.error, ENOSPC) << "the first failure is the one kept";
        EXPECT_EQ(out.text, "abc");
    }
}

TEST(begin_text, a_text_composed_in_place_is_one_write)
{
    string_output out(false);
    text_buffer place = begin_text(out.stream, 100);
    append_text(place, "홈런");
    append_text(place, " \n");
    end_text(out.stream, place);
    EXPECT_EQ(out.stream.error, 0);
    EXPECT_EQ(out.text, "홈런 \n");
    EXPECT_EQ(out.writes.size(), 1u);
}

// A text that does not fit its room is a failure of the output, with a
// reason, and nothing of it goes out: never a write past the room.
TEST(begin_text, a_text_beyond_its_room_fails_the_output_and_sends_nothing)
{
    for (const bool buffered : {false, true}) {
        SCOPED_TRACE(buffered ? "buffered" : "unbuffered");
        string_output out(buffered);
        text_buffer place = begin_text(out.stream, 4);
        append_text(place, "abc");
        append_text(place, "de");  // one byte too many
        end_text(out.stream, place);
        EXPECT_EQ(out.stream.error, ENOBUFS);
        EXPECT_EQ(std::string_view(out.block.data(), 4), std::string_view("abc\0", 4))
            << "nothing written past what fitted";
        EXPECT_EQ(out.flushed(), "");

        string_output larger(buffered);
        text_buffer beyond = begin_text(larger.stream, larger.block.size() + 1);
        end_text(larger.stream, beyond);
        EXPECT_EQ(larger.stream.error, ENOBUFS) << "larger than a block";
    }
}

}  // namespace
