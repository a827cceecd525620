// The board after every pitch: its bytes in both encodings, the field
// picture for each runner count, and scores that take more than one digit.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include "board.h"
#include "support/in_process.h"

namespace {

// A half-inning with the given count, as the board shows it.
half_state half_of(std::int32_t inning, bool top_half, std::int32_t balls, std::int32_t strikes,
                   std::int32_t outs, std::int32_t runners)
{
    // The count is written over what begin_half set and is not checked here, so a test can ask for
    // counts outside normal play, such as three outs or negative balls.
    half_state half = begin_half(inning, top_half, true);
    half.balls = balls;
    half.strikes = strikes;
    half.outs = outs;
    half.runners = runners;
    return half;
}

// Renders into a local array and returns as many bytes as the buffer says were used, so no
// terminator is needed. An overflow is recorded as a test failure, but the function still returns
// what there is, and the caller's comparison then fails too.
std::string board_from(const text_table& texts, const score_table& scores, const half_state& half)
{
    std::array<char, 2048> bytes{};
    text_buffer buffer{bytes};
    render_board(buffer, texts, scores, half);
    EXPECT_FALSE(buffer.overflowed);
    return {bytes.data(), buffer.size};
}

// The usual way in: it picks the game's own table for the encoding, while a test with a table of
// its own calls board_from directly.
std::string board_of(const score_table& scores, const half_state& half,
                     text_encoding encoding = text_encoding::utf8)
{
    return board_from(texts_in(encoding), scores, half);
}

// The score rows while both sides have nothing. The blank line at the end belongs to them: the
// field picture follows it at once.
constexpr const char* empty_rows =
    "********************************************* \n"
    "* t * 1 * 2 * 3 * 4 * 5 * 6 * 7 * 8 * 9 * T * \n"
    "********************************************* \n"
    "* p * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * \n"
    "********************************************* \n"
    "* c * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * \n"
    "********************************************* \n\n";

// The field with no runner on a base, in UTF-8.
constexpr const char* empty_field =
    "      0\n   ↙   ↖\n ↙       ↖\n0           0\n ↘       ↗\n   ↘   ↗\n     home\n";

TEST(render_board, whole_board_before_anyone_scores)
{
    // Balls, strikes and outs go in as 1, 2 and 0 and must come out in that order under the b s o
    // heads. The picture is spelled out here line by line, so that the test shows the whole board
    // as it looks.
    EXPECT_EQ(board_of({}, half_of(1, true, 1, 2, 0, 0)), std::string("\n1회 초 \n") + empty_rows +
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

TEST(render_board, field_picture_for_each_runner_count)
{
    // Runners fill first (right), then second (top), then third (left).
    const char* pictures[] = {
        "      0\n   ↙   ↖\n ↙       ↖\n0           0\n ↘       ↗\n   ↘   ↗\n     home\n",
        "      0\n   ↙   ↖\n ↙       ↖\n0           1\n ↘       ↗\n   ↘   ↗\n     home\n",
        "      1\n   ↙   ↖\n ↙       ↖\n0           1\n ↘       ↗\n   ↘   ↗\n     home\n",
        "      1\n   ↙   ↖\n ↙       ↖\n1           1\n ↘       ↗\n   ↘   ↗\n     home\n",
    };
    // The runner count is the index into pictures, so the entries must stay in order from no
    // runner to three.
    for (int runners = 0; runners <= 3; ++runners) {
        SCOPED_TRACE(runners);
        const std::string expected = std::string("\n9회 말 \n") + empty_rows + pictures[runners] +
                                     "    b s o \n    3 0 2 \n\n";
        EXPECT_EQ(board_of({}, half_of(9, false, 3, 0, 2, runners)), expected);
    }
}

// Each score row is the player's first; a number of two or more digits
// widens its column and moves the rest of the board along, whatever else
// follows it.
TEST(render_board, wide_scores_shift_their_row_and_the_rest_of_the_board)
{
    // The rows are written out by hand rather than built from the scores, so that a mistake in
    // laying out numbers cannot repeat itself in the expected text.
    struct wide_case {
        const char* name;
        score_table scores;
        const char* player_row;
        const char* computer_row;
    };
    // by_inning counts from zero: index 2 is the third inning, so the 12 belongs under column 3.
    // The total is a field of its own and has to be set along with it.
    score_table player_twelve{};
    player_twelve.player.by_inning[2] = 12;
    player_twelve.player.total = 12;
    // Numbers of one, two and three digits together: the computer's 4 in the first inning and 100
    // in the ninth make the total of 104.
    score_table both_wide{};
    both_wide.player.by_inning[2] = 12;
    both_wide.player.total = 12;
    both_wide.computer.by_inning[0] = 4;
    both_wide.computer.by_inning[8] = 100;
    both_wide.computer.total = 104;
    score_table first_cell{};
    first_cell.player.by_inning[0] = 10;
    first_cell.player.total = 10;
    score_table every_cell{};
    // Nine innings of 11 runs give the total of 99 set below.
    for (auto& runs : every_cell.computer.by_inning)
        runs = 11;
    every_cell.computer.total = 99;
    const wide_case cases[] = {
        {"one wide inning and total", player_twelve,
         "* p * 0 * 0 * 12 * 0 * 0 * 0 * 0 * 0 * 0 * 12 * \n",
         "* c * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * \n"},
        {"both rows", both_wide, "* p * 0 * 0 * 12 * 0 * 0 * 0 * 0 * 0 * 0 * 12 * \n",
         "* c * 4 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 100 * 104 * \n"},
        {"the first cell", first_cell, "* p * 10 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 10 * \n",
         "* c * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * \n"},
        {"every cell", every_cell, "* p * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * \n",
         "* c * 11 * 11 * 11 * 11 * 11 * 11 * 11 * 11 * 11 * 99 * \n"},
    };
    for (const wide_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lines of stars and the header keep their width whatever the scores are; just the row
        // that holds a wide number grows. Three runners fill all the bases, and three outs are
        // shown as given.
        const std::string expected =
            std::string("\n7회 초 \n") +
            "********************************************* \n"
            "* t * 1 * 2 * 3 * 4 * 5 * 6 * 7 * 8 * 9 * T * \n"
            "********************************************* \n" +
            c.player_row + "********************************************* \n" + c.computer_row +
            "********************************************* \n\n" +
            "      1\n   ↙   ↖\n ↙       ↖\n1           1\n ↘       ↗\n   ↘   ↗\n     home\n"
            "    b s o \n    2 1 3 \n\n";
        EXPECT_EQ(board_of(c.scores, half_of(7, true, 2, 1, 3, 3)), expected);
    }
}

TEST(render_board, cp949_arrows_and_inning_line)
{
    const std::string board = board_of({}, half_of(3, true, 0, 0, 0, 0), text_encoding::cp949);
    // Nine bytes hold the whole line: the line feed, the digit, two bytes for each Korean
    // syllable, two spaces and the last line feed.
    EXPECT_EQ(board.substr(0, 9), "\n3\xC8\xB8 \xC3\xCA \n");  // "3회 초"
    // Each arrow is two bytes here and three in UTF-8. This search covers the upper half of the
    // field and the next one the lower half.
    EXPECT_NE(board.find("   \xA2\xD7   \xA2\xD8\n \xA2\xD7       \xA2\xD8\n"), std::string::npos);
    EXPECT_NE(board.find(" \xA2\xD9       \xA2\xD6\n   \xA2\xD9   \xA2\xD6\n     home\n"),
              std::string::npos);
}

TEST(render_board, cp949_wide_scores_shift_their_row)
{
    score_table scores{};
    scores.computer.by_inning[5] = 23;
    scores.computer.total = 23;
    const half_state half = half_of(6, false, 1, 1, 1, 2);
    const std::string cp949 = board_of(scores, half, text_encoding::cp949);
    // The text searched for runs from the computer's row into the first line of the field, so it
    // also shows that what follows the wide numbers is still complete and in place. The 1 at the
    // top is the second of the two runners.
    EXPECT_NE(cp949.find("* c * 0 * 0 * 0 * 0 * 0 * 23 * 0 * 0 * 0 * 23 * \n"
                         "********************************************* \n\n"
                         "      1\n"),
              std::string::npos)
        << cp949;
    EXPECT_TRUE(cp949.ends_with("     home\n    b s o \n    1 1 1 \n\n")) << cp949;
}

TEST(render_board, both_halves_and_every_inning_in_both_encodings)
{
    for (const text_encoding encoding : {text_encoding::utf8, text_encoding::cp949}) {
        for (int inning = 1; inning <= innings; ++inning) {
            for (const bool top_half : {true, false}) {
                SCOPED_TRACE(std::to_string(inning) + (top_half ? " top" : " bottom"));
                const bool utf8 = encoding == text_encoding::utf8;
                // "%d회 초 \n" and "%d회 말 \n"
                const std::string half = top_half ? (utf8 ? "회 초" : "\xC8\xB8 \xC3\xCA")
                                                  : (utf8 ? "회 말" : "\xC8\xB8 \xB8\xBB");
                // Two runners stand on first and second, so the right and top bases show 1 and the
                // left one 0.
                const std::string picture =
                    utf8 ? "      1\n   ↙   ↖\n ↙       ↖\n0           1\n ↘       ↗\n   ↘   ↗\n"
                           "     home\n"
                         : "      1\n   \xA2\xD7   \xA2\xD8\n \xA2\xD7       \xA2\xD8\n"
                           "0           1\n \xA2\xD9       \xA2\xD6\n   \xA2\xD9   \xA2\xD6\n"
                           "     home\n";
                const std::string board =
                    board_of({}, half_of(inning, top_half, 2, 1, 1, 2), encoding);
                // The inning line is checked from the front and the field and count from the back;
                // the score rows in between are left to the other tests.
                EXPECT_TRUE(board.starts_with("\n" + std::to_string(inning) + half + " \n"))
                    << board;
                EXPECT_TRUE(board.ends_with(picture + "    b s o \n    2 1 1 \n\n")) << board;
            }
        }
    }
}

TEST(render_board, the_largest_and_the_smallest_numbers_in_full)
{
    // The smallest value is the longest to write, 11 characters with its sign, against 10 for the
    // largest.
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    score_table scores{};
    scores.computer.total = most;
    scores.computer.by_inning[0] = most;
    // A count out of its range still shows as the number it is.
    const std::string board = board_of(scores, half_of(1, false, least, -1, 10, 0));
    EXPECT_NE(board.find("* c * 2147483647 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * 0 * "
                         "2147483647 * \n"),
              std::string::npos)
        << board;
    EXPECT_TRUE(
        board.ends_with(std::string(empty_field) + "    b s o \n    -2147483648 -1 10 \n\n"))
        << board;
}

// Whatever the table says reaches the board: its language and its
// encoding are the table's alone.
TEST(render_board, takes_every_text_from_the_table_it_is_given)
{
    // Both board texts need 21 placeholders: the inning, then nine innings and a total for the
    // player, then the same for the computer. A text with another count would be refused. The
    // bottom text runs its numbers together to show that the spacing comes from the table too.
    static constexpr text_table other = texts_with(std::array{
        text_entry{text_id::board_top,
                   "\nTop of %d\n"
                   "you [%d %d %d %d %d %d %d %d %d | %d]\n"
                   "me  [%d %d %d %d %d %d %d %d %d | %d]\n"},
        text_entry{text_id::board_bottom,
                   "\nBottom of %d\n%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d\n"},
        text_entry{text_id::field_2_runners, "(first and second)\n"},
        text_entry{text_id::board_count, "B%d S%d O%d\n"},
    });
    score_table scores{};
    scores.player.by_inning[1] = 12;
    scores.player.total = 12;
    scores.computer.by_inning[0] = 1;
    scores.computer.total = 1;
    // The top half takes board_top and two runners take field_2_runners, so each line expected
    // here comes from the entries above.
    EXPECT_EQ(board_from(other, scores, half_of(3, true, 1, 2, 0, 2)),
              "\nTop of 3\n"
              "you [0 12 0 0 0 0 0 0 0 | 12]\n"
              "me  [1 0 0 0 0 0 0 0 0 | 1]\n"
              "(first and second)\n"
              "B1 S2 O0\n");
    // The bottom half takes the other board text, whose 20 scores are all zero. The table above
    // has no entry for an empty field, and the game's UTF-8 picture is expected in its place.
    EXPECT_EQ(board_from(other, {}, half_of(4, false, 0, 0, 1, 0)),
              "\nBottom of 4\n00000000000000000000\n" + std::string(empty_field) + "B0 S0 O1\n");
}

TEST(render_board, a_board_that_does_not_fit_is_refused_whole)
{
    // Room for the board of single digits, but not for the widest numbers.
    std::array<char, 500> bytes{};
    // The filler makes a stray write visible, which zero bytes might hide.
    bytes.fill('#');
    text_buffer buffer{bytes};
    // This board would take about 450 bytes and so fit into 500. It is refused all the same,
    // because the room is judged by the widest numbers and not by those at hand.
    render_board(buffer, texts_in(text_encoding::utf8), {}, half_of(1, true, 0, 0, 0, 0));
    EXPECT_TRUE(buffer.overflowed);
    // Nothing of the board is kept, not even the parts that would have fitted.
    EXPECT_EQ(buffer.size, 0u);
    EXPECT_EQ(bytes.back(), '#') << "nothing written past the buffer";

    // After other text, what came before stays as it was.
    std::array<char, 2048> room{};
    text_buffer after{room};
    append_text(after, "abc");
    render_board(after, texts_in(text_encoding::utf8), {}, half_of(1, true, 0, 0, 0, 0));
    EXPECT_FALSE(after.overflowed);
    // Four bytes are enough: the three that were there before and the line feed that starts the
    // board, which shows that it was added right behind them.
    EXPECT_EQ(std::string(room.data(), 4), "abc\n");
}

}  // namespace
