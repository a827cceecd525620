// The board after every pitch: its bytes in both encodings, the field
// picture for each runner count, and scores that take more than one digit.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "board.h"
#include "support/memory_streams.h"

namespace {

// A game's board caches and scores, as a game keeps them from pitch to
// pitch.
class print_board : public testing::Test {
protected:
    std::string board_of(int inning, bool top_half, const half_state& state,
                         text_encoding encoding = text_encoding::utf8)
    {
        string_output out;
        EXPECT_TRUE(::print_board(out.stream, caches[top_half], texts_in(encoding), scores, inning,
                                  top_half, state));
        // The whole board is one write.
        EXPECT_EQ(out.writes.size(), 1u);
        return out.text;
    }

    board_cache caches[2]{};
    score_table scores{};
};

constexpr const char* empty_rows =
    "********************************************* \n"
    "* t * 1 * 2 * 3 * 4 * 5 * 6 * 7 * 8 * 9 * T * \n"
    "********************************************* \n"
    "* p * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * \n"
    "********************************************* \n"
    "* c * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * \n"
    "********************************************* \n\n";

TEST_F(print_board, whole_board_before_anyone_scores)
{
    EXPECT_EQ(board_of(1, true, {1, 2, 0, 0}), std::string("\n1회 초 \n") + empty_rows +
                                                   "      0\n"
                                                   "   ↙   ↖\n"
                                                   " ↙       ↖\n"
                                                   "0           0\n"
                                                   " ↘       ↗\n"
                                                   "   ↘   ↗\n"
                                                   "     home\n"
                                                   "    b s o \n"
                                                   "    1 2 0 \n\n");
}

TEST_F(print_board, field_picture_for_each_runner_count)
{
    // Runners fill first (right), then second (top), then third (left).
    const char* pictures[] = {
        "      0\n   ↙   ↖\n ↙       ↖\n0           0\n ↘       ↗\n   ↘   ↗\n     home\n",
        "      0\n   ↙   ↖\n ↙       ↖\n0           1\n ↘       ↗\n   ↘   ↗\n     home\n",
        "      1\n   ↙   ↖\n ↙       ↖\n0           1\n ↘       ↗\n   ↘   ↗\n     home\n",
        "      1\n   ↙   ↖\n ↙       ↖\n1           1\n ↘       ↗\n   ↘   ↗\n     home\n",
    };
    for (int runners = 0; runners <= 3; ++runners) {
        SCOPED_TRACE(runners);
        const std::string expected = std::string("\n9회 말 \n") + empty_rows + pictures[runners] +
                                     "    b s o \n    3 0 2 \n\n";
        EXPECT_EQ(board_of(9, false, {3, 0, 2, runners}), expected);
    }
}

TEST_F(print_board, player_row_first_and_wide_scores_shift_their_row)
{
    scores[player_row][3] = 12;
    scores[player_row][total_cell] = 12;
    scores[computer_row][1] = 4;
    scores[computer_row][9] = 100;
    scores[computer_row][total_cell] = 104;
    const std::string board = board_of(9, true, {0, 0, 3, 1});
    EXPECT_NE(board.find("* p * 0 * 0 * 12 * 0 * 0 * 0 * 0 * 0 * 0 * 12 * \n"
                         "********************************************* \n"
                         "* c * 4 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 100 * 104 * \n"
                         "********************************************* \n\n"),
              std::string::npos)
        << board;
}

TEST_F(print_board, cp949_arrows_and_inning_line)
{
    const std::string board = board_of(3, true, {0, 0, 0, 0}, text_encoding::cp949);
    EXPECT_EQ(board.substr(0, 9), "\n3\xC8\xB8 \xC3\xCA \n");  // "3회 초"
    EXPECT_NE(board.find("   \xA2\xD7   \xA2\xD8\n \xA2\xD7       \xA2\xD8\n"), std::string::npos);
    EXPECT_NE(board.find(" \xA2\xD9       \xA2\xD6\n   \xA2\xD9   \xA2\xD6\n     home\n"),
              std::string::npos);
}

TEST_F(print_board, scores_follow_the_table_from_pitch_to_pitch)
{
    // The board keeps the scores it last showed: every change must show,
    // a wide score and the single digits after it too.
    const std::string zeros = "* p * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * \n";
    EXPECT_NE(board_of(2, true, {}).find(zeros), std::string::npos);
    scores[player_row][2] = 3;
    scores[player_row][total_cell] = 3;
    EXPECT_NE(board_of(2, true, {}).find("* p * 0 * 3 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 3 * \n"),
              std::string::npos);
    scores[player_row][2] = 10;
    scores[player_row][total_cell] = 10;
    EXPECT_NE(board_of(2, false, {}).find("* p * 0 * 10 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 10 * \n"),
              std::string::npos);
    clear_scores(scores);
    scores[computer_row][8] = 9;
    scores[computer_row][total_cell] = 9;
    const std::string board = board_of(8, false, {});
    EXPECT_NE(board.find(zeros), std::string::npos);
    EXPECT_NE(board.find("* c * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 9 * 0 * 9 * \n"), std::string::npos);
}

TEST_F(print_board, both_halves_and_every_inning_in_both_encodings)
{
    for (const text_encoding encoding : {text_encoding::utf8, text_encoding::cp949}) {
        for (int inning = 1; inning <= innings; ++inning) {
            for (const bool top_half : {true, false}) {
                SCOPED_TRACE(std::to_string(inning) + (top_half ? " top" : " bottom"));
                const bool utf8 = encoding == text_encoding::utf8;
                // "%d회 초 \n" and "%d회 말 \n"
                const std::string half = top_half ? (utf8 ? "회 초" : "\xC8\xB8 \xC3\xCA")
                                                  : (utf8 ? "회 말" : "\xC8\xB8 \xB8\xBB");
                const std::string picture =
                    utf8 ? "      1\n   ↙   ↖\n ↙       ↖\n0           1\n ↘       ↗\n   ↘   ↗\n"
                           "     home\n"
                         : "      1\n   \xA2\xD7   \xA2\xD8\n \xA2\xD7       \xA2\xD8\n"
                           "0           1\n \xA2\xD9       \xA2\xD6\n   \xA2\xD9   \xA2\xD6\n"
                           "     home\n";
                const std::string board = board_of(inning, top_half, {2, 1, 1, 2}, encoding);
                EXPECT_TRUE(board.starts_with("\n" + std::to_string(inning) + half + " \n"))
                    << board;
                EXPECT_TRUE(board.ends_with(picture + "    b s o \n    2 1 1 \n\n")) << board;
            }
        }
    }
}

TEST_F(print_board, the_largest_total_in_full)
{
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    scores[computer_row][total_cell] = most;
    scores[computer_row][1] = most;
    EXPECT_NE(board_of(1, false, {})
                  .find("* c * 2147483647 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * "
                        "2147483647 * \n"),
              std::string::npos);
}

}  // namespace
