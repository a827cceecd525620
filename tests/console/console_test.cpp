// The portable console layer: the encoding a locale names, the number
// reader, the conversion of the texts and whole-text writes.
#include <gtest/gtest.h>

#include <cerrno>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"

namespace {

struct locale_case {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    text_encoding expected;
};

TEST(encoding_for_locale, first_non_empty_variable_decides)
{
    const auto utf8 = text_encoding::utf8;
    const auto cp949 = text_encoding::cp949;
    const locale_case cases[] = {
        {nullptr, nullptr, nullptr, cp949},
        {"", "", "", cp949},
        {nullptr, nullptr, "C.UTF-8", utf8},
        {nullptr, nullptr, "ko_KR.utf8", utf8},
        {nullptr, nullptr, "ko_KR.Utf-8", utf8},
        {nullptr, nullptr, "en_US.UTF-8@euro", utf8},
        {nullptr, nullptr, "ko_KR.CP949", cp949},
        {nullptr, nullptr, "ko_KR.EUC-KR", cp949},
        {nullptr, nullptr, "C", cp949},
        {nullptr, nullptr, "POSIX", cp949},
        {nullptr, nullptr, "UTF-8", cp949},  // no codeset without a dot
        {nullptr, nullptr, "ko_KR.UTF-16", cp949},
        {"C", nullptr, "C.UTF-8", cp949},
        {"", "C.UTF-8", "C", utf8},
        {nullptr, "ko_KR.EUC-KR", "C.UTF-8", cp949},
        {"ko_KR.UTF-8", "C", "C", utf8},
    };
    for (const locale_case& c : cases) {
        SCOPED_TRACE(std::string(c.lc_all ? c.lc_all : "(unset)") + " / " +
                     (c.lc_ctype ? c.lc_ctype : "(unset)") + " / " + (c.lang ? c.lang : "(unset)"));
        EXPECT_EQ(encoding_for_locale(c.lc_all, c.lc_ctype, c.lang), c.expected);
    }
}

// What one read gives: a number, a discarded line of junk, or the end.
struct read_outcome {
    read_status status;
    std::int32_t value = 0;
    bool operator==(const read_outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const read_outcome& r)
{
    switch (r.status) {
        case read_status::number:
            return os << r.value;
        case read_status::not_a_number:
            return os << "junk";
        case read_status::end:
            return os << "end";
    }
    return os;
}

std::vector<read_outcome> read_until_end(const std::string& input)
{
    std::istringstream in(input);
    std::vector<read_outcome> outcomes;
    for (;;) {
        read_outcome outcome{read_status::end};
        outcome.status = read_number(in, outcome.value);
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
    const reader_case cases[] = {
        {"three on one line", "1 2 3\n", {n(1), n(2), n(3), end}},
        {"one per line", "4\n0\n2\n", {n(4), n(0), n(2), end}},
        {"blank lines and tabs wait", "\n\n \t\n  3\t4\n\n5", {n(3), n(4), n(5), end}},
        {"CR LF line ends", "1\r\n2\r\n3\r\n", {n(1), n(2), n(3), end}},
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
    for (const reader_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_until_end(c.input), c.expected);
    }
}

TEST(encode_texts, cp949_bytes_of_hangul_and_arrows)
{
    const std::string_view source[] = {"야구", "↙↖↘↗", " home\n"};
    char storage[64];
    std::uint16_t ends[3];
    ASSERT_EQ(encode_texts(text_encoding::cp949, source, storage, ends), 0);
    EXPECT_EQ(std::string(storage, ends[0]), "\xBE\xDF\xB1\xB8");
    EXPECT_EQ(std::string(storage + ends[0], ends[1] - ends[0]),
              "\xA2\xD7\xA2\xD8\xA2\xD9\xA2\xD6");
    EXPECT_EQ(std::string(storage + ends[1], ends[2] - ends[1]), " home\n");
}

TEST(encode_texts, utf8_keeps_the_source_bytes)
{
    const std::string_view source[] = {"3out이 되었습니다. \n", "↗"};
    char storage[64];
    std::uint16_t ends[2];
    ASSERT_EQ(encode_texts(text_encoding::utf8, source, storage, ends), 0);
    EXPECT_EQ(std::string(storage, ends[1]), std::string(source[0]) + std::string(source[1]));
    EXPECT_EQ(ends[0], source[0].size());
}

TEST(encode_texts, too_little_room_is_an_error)
{
    const std::string_view source[] = {"야구게임입니다."};
    char storage[4];
    std::uint16_t ends[1];
    EXPECT_EQ(encode_texts(text_encoding::cp949, source, storage, ends), E2BIG);
}

TEST(encode_texts, what_cannot_be_converted_is_an_error)
{
    struct bad_case {
        const char* name;
        text_encoding encoding;
        std::string_view text;
    };
    const bad_case cases[] = {
        {"no CP949 form", text_encoding::cp949, "볼 \xF0\x9F\x98\x80"},
        {"invalid UTF-8 to CP949", text_encoding::cp949, "\xC0\xAF"},
        {"invalid UTF-8 to UTF-8", text_encoding::utf8, "\xC0\xAF"},
    };
    for (const bad_case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string_view source[] = {"3out", c.text};
        char storage[64];
        std::uint16_t ends[2];
        EXPECT_EQ(encode_texts(c.encoding, source, storage, ends), EILSEQ);
    }
}

TEST(write_text, reports_a_failed_stream)
{
    std::ostringstream good;
    EXPECT_TRUE(write_text(good, "볼 \n"));
    EXPECT_EQ(good.str(), "볼 \n");

    std::ostringstream failed;
    failed.setstate(std::ios::badbit);
    EXPECT_FALSE(write_text(failed, "볼 \n"));
    EXPECT_EQ(failed.str(), "");
}

}  // namespace
