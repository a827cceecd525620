// The game's texts as the program carries them, in both encodings.
#include <gtest/gtest.h>

#include <string>

#include "texts.h"

namespace {

std::string utf8(text_id id)
{
    return std::string(text_of(texts_in(text_encoding::utf8), id));
}

std::string cp949(text_id id)
{
    return std::string(text_of(texts_in(text_encoding::cp949), id));
}

TEST(texts_in, utf8_texts_are_the_game_texts)
{
    EXPECT_EQ(utf8(text_id::title_frame),
              "****************************************************** \n");
    EXPECT_EQ(utf8(text_id::three_outs), "3out이 되었습니다. \n");
    EXPECT_EQ(utf8(text_id::number_prompt_3), "3번째 숫자 : ");
    EXPECT_EQ(utf8(text_id::notice_line_break), "\n");
}

TEST(texts_in, cp949_texts_are_code_page_949_bytes)
{
    EXPECT_EQ(cp949(text_id::three_outs),
              "3out\xC0\xCC \xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9. \n");
    EXPECT_EQ(cp949(text_id::ball), "\xBA\xBC \n");
    EXPECT_EQ(cp949(text_id::field_3_runners),
              "      1\n   \xA2\xD7   \xA2\xD8\n \xA2\xD7       \xA2\xD8\n1           1\n"
              " \xA2\xD9       \xA2\xD6\n   \xA2\xD9   \xA2\xD6\n     home\n");
    EXPECT_EQ(cp949(text_id::home_run), "*** Home run *** \n");
}

TEST(texts_in, every_title_line_takes_56_bytes_in_cp949)
{
    // Each Hangul syllable takes two bytes and two columns in code page 949,
    // so every line of the framed screen is as long in bytes as in columns.
    for (const text_id id : {text_id::title_frame, text_id::title_name, text_id::title_empty,
                             text_id::title_attacker, text_id::title_defender, text_id::title_match,
                             text_id::title_count, text_id::title_home_run, text_id::title_hit,
                             text_id::title_single, text_id::title_foul}) {
        EXPECT_EQ(cp949(id).size(), 56u) << utf8(id);
    }
}

TEST(texts_in, no_text_is_empty_in_either_encoding)
{
    for (std::size_t i = 0; i < text_count; ++i) {
        const auto id = static_cast<text_id>(i);
        EXPECT_FALSE(utf8(id).empty()) << i;
        EXPECT_FALSE(cp949(id).empty()) << i;
    }
}

}  // namespace
