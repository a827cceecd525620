// What the player reads for each play, each half's header and each verdict.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "compose.h"
#include "messages.h"

namespace {

std::string utf8(text_id id)
{
    return std::string(text_of(texts_in(text_encoding::utf8), id));
}

std::string messages_text(pitch_play play)
{
    const play_messages messages = messages_of(play);
    std::string text;
    // Only the first count entries of ids belong to the play.
    for (std::size_t i = 0; i < messages.count; ++i)
        text += utf8(messages.ids[i]);
    return text;
}

TEST(messages_of, every_play_prints_its_one_or_two_messages_in_order)
{
    struct message_case {
        pitch_play play;
        const char* text;
    };
    // The third strike and the fourth ball print the ordinary call first and then what it led to,
    // so those plays have two messages where the others have one. The home run's two lines are
    // compared as one joined text.
    const message_case cases[] = {
        {pitch_play::home_run, "*** Home run *** \n축하합니다. \n"},
        {pitch_play::hit, "안타 \n"},
        {pitch_play::strike, "스트라이크 \n"},
        {pitch_play::strikeout, "스트라이크 \n삼진 아웃! \n"},
        {pitch_play::ball, "볼 \n"},
        {pitch_play::walk, "볼 \n포볼! \n"},
        {pitch_play::fly_out, "플라이 아웃 \n"},
        {pitch_play::foul, "파울 \n"},
    };
    for (const message_case& c : cases)
        EXPECT_EQ(messages_text(c.play), c.text) << static_cast<int>(c.play);
}

// The header of a half, with its inning.
std::string header(const half_state& half)
{
    std::array<char, 128> bytes{};
    text_buffer buffer{bytes};
    // The half picks the text, and its inning fills the number in it.
    append_formatted(buffer, texts_in(text_encoding::utf8), header_of(half),
                     std::array{half.inning});
    // The length comes from the buffer, since the text need not fill the array and the zero bytes
    // after it must stay out of the string.
    return {bytes.data(), buffer.size};
}

TEST(header_of, says_the_half_and_who_attacks)
{
    // The four cases pair top and bottom with both batting orders. The player attacks when the two
    // flags agree: in the second case it is the bottom half and the player did not bat first, so
    // the player bats now.
    EXPECT_EQ(header(begin_half(1, true, true)), "1회 초 플레이어 공격입니다. \n\n");
    EXPECT_EQ(header(begin_half(2, false, false)), "2회 말 플레이어 공격입니다. \n\n");
    EXPECT_EQ(header(begin_half(3, true, false)), "3회 초 플레이어 수비입니다. \n\n");
    EXPECT_EQ(header(begin_half(9, false, true)), "9회 말 플레이어 수비입니다. \n\n");
}

TEST(verdict_text, one_line_for_each_verdict)
{
    EXPECT_EQ(utf8(verdict_text(verdict::player_wins)), "플레이어가 승리하였습니다. \n");
    EXPECT_EQ(utf8(verdict_text(verdict::computer_wins)), "컴퓨터가 승리하였습니다. \n");
    EXPECT_EQ(utf8(verdict_text(verdict::draw)), "비겼습니다. \n");
}

}  // namespace
