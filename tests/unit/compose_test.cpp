// Composing texts in place: numbers put in for their placeholders, and a
// bound that no text passes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "compose.h"

namespace {

std::string composed(std::string_view format, std::initializer_list<std::int32_t> values)
{
    std::array<char, 128> bytes{};
    text_buffer buffer{bytes};
    append_formatted(buffer, format, values.begin(), values.size());
    EXPECT_FALSE(buffer.overflowed);
    return {bytes.data(), buffer.size};
}

TEST(append_formatted, numbers_take_the_placeholders_in_order)
{
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(composed("%d회 초 \n", {7}), "7회 초 \n");
    EXPECT_EQ(composed("    %d %d %d \n\n", {3, 0, 2}), "    3 0 2 \n\n");
    EXPECT_EQ(composed("* %d * %d *", {10, 104}), "* 10 * 104 *");
    EXPECT_EQ(composed("%d|%d|%d", {most, least, -5}), "2147483647|-2147483648|-5");
    // Fewer values than placeholders leave the rest as they are.
    EXPECT_EQ(composed("%d and %d", {1}), "1 and %d");
    EXPECT_EQ(composed("no number", {}), "no number");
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
    const std::int32_t big = 123456;
    append_formatted(buffer, "%d", &big, 1);
    EXPECT_EQ(std::string(bytes.data(), bytes.size()), "abc#####");
}

}  // namespace
