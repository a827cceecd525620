// The board shown after every pitch: the inning, the scoreboard, the field
// picture and the count. Composed once per encoding as a template; a pitch
// copies it and puts its digits in.
#include <cstring>

#include "game.h"

namespace {

constexpr int max_runners = 3;

constexpr text field_pictures[max_runners + 1] = {text::field_0_runners, text::field_1_runner,
                                                  text::field_2_runners, text::field_3_runners};

// The numbers of the board in the order they are printed.
void board_numbers_of(int inning, const half_state& state, std::int32_t (&numbers)[board_numbers])
{
    std::size_t n = 0;
    numbers[n++] = inning;
    // The player's row always comes first, whoever bats first; each row
    // shows innings 1 to 9 and then the total.
    for (const int row : {player_row, computer_row}) {
        for (int cell = 1; cell <= innings; ++cell)
            numbers[n++] = score_table[row][cell];
        numbers[n++] = score_table[row][total_cell];
    }
    numbers[n++] = state.balls;
    numbers[n++] = state.strikes;
    numbers[n++] = state.outs;
}

// The board from its texts, whatever its numbers; where its field picture
// starts.
std::size_t compose_board(text_buffer& buffer, const text_table& texts, bool top_half,
                          const half_state& state, const std::int32_t (&numbers)[board_numbers])
{
    const std::int32_t* next = numbers;
    append_text(buffer, text_of(texts, text::board_gap));
    append_formatted(buffer,
                     text_of(texts, top_half ? text::board_inning_top : text::board_inning_bottom),
                     next, 1);
    next += 1;
    append_text(buffer, text_of(texts, text::board_frame));
    append_text(buffer, text_of(texts, text::board_heads));
    append_text(buffer, text_of(texts, text::board_frame));
    append_formatted(buffer, text_of(texts, text::board_player_row), next, innings + 1);
    next += innings + 1;
    append_text(buffer, text_of(texts, text::board_frame));
    append_formatted(buffer, text_of(texts, text::board_computer_row), next, innings + 1);
    next += innings + 1;
    append_text(buffer, text_of(texts, text::board_last_frame));
    const std::size_t picture_at = buffer.size;
    append_text(buffer, text_of(texts, field_pictures[state.runners]));
    append_text(buffer, text_of(texts, text::count_heads));
    append_formatted(buffer, text_of(texts, text::count_values), next, 3);
    return picture_at;
}

// Every score one digit, as the template holds them.
bool scores_fit_template()
{
    bool fit = true;
    for (const auto& row : score_table) {
        for (const std::int32_t runs : row)
            fit &= static_cast<std::uint32_t>(runs) <= 9;
    }
    return fit;
}

void put_digit(char* out, std::uint16_t place, std::int32_t digit)
{
    out[place] = static_cast<char>('0' + digit);
}

// Puts the table's scores into the template's scored copy.
void put_scores(const board_template& board)
{
    std::memcpy(board.scored, score_table, sizeof score_table);
    board.scored_ready = true;
    board.scores_fit = scores_fit_template();
    if (!board.scores_fit) return;
    char* out = board.scored_bytes.data();
    std::memcpy(out, board.bytes.data(), board.size);
    const std::uint16_t* at = board.digit_at.data() + 1;
    for (const int row : {player_row, computer_row}) {
        for (int cell = 1; cell <= innings; ++cell)
            put_digit(out, *at++, score_table[row][cell]);
        put_digit(out, *at++, score_table[row][total_cell]);
    }
}

// A copy of the template with the pitch's scores, picture and digits put in;
// 0 when the template cannot hold the scores.
std::size_t patch_board(char* out, const board_template& board, const text_table& texts, int inning,
                        const half_state& state)
{
    if (!board.scored_ready || std::memcmp(board.scored, score_table, sizeof score_table) != 0) {
        put_scores(board);
    }
    if (!board.scores_fit) return 0;
    std::memcpy(out, board.scored_bytes.data(), board.size);
    const std::string_view picture = text_of(texts, field_pictures[state.runners]);
    std::memcpy(out + board.picture_at, picture.data(), picture.size());
    const auto& at = board.digit_at;
    put_digit(out, at.front(), inning);
    put_digit(out, at[board_numbers - 3], state.balls);
    put_digit(out, at[board_numbers - 2], state.strikes);
    put_digit(out, at[board_numbers - 1], state.outs);
    return board.size;
}

}  // namespace

void prepare_boards(text_table& texts)
{
    // Every picture must take the place of the first, and every number must
    // stand where a single digit can be put in.
    const std::size_t picture_size = text_of(texts, field_pictures[0]).size();
    for (const text picture : field_pictures) {
        if (text_of(texts, picture).size() != picture_size) {
            texts.boards_ready = false;
            return;
        }
    }
    const std::int32_t zeros[board_numbers] = {};
    board_template& top = texts.boards[true];
    char bytes[largest_board];
    text_buffer buffer{bytes};
    buffer.digit_at = top.digit_at.data();
    const std::size_t picture_at = compose_board(buffer, texts, true, half_state{}, zeros);
    if (buffer.size > top.bytes.size() || buffer.numbers != board_numbers) {
        texts.boards_ready = false;
        return;
    }
    std::memcpy(top.bytes.data(), bytes, buffer.size);
    top.size = static_cast<std::uint16_t>(buffer.size);
    top.picture_at = static_cast<std::uint16_t>(picture_at);
    top.scored_ready = false;

    // The bottom half's board differs only in its inning line, which takes
    // as many bytes in every encoding: the top half's with that line put in.
    const std::string_view top_line = text_of(texts, text::board_inning_top);
    const std::string_view bottom_line = text_of(texts, text::board_inning_bottom);
    if (bottom_line.size() != top_line.size()) {
        texts.boards_ready = false;
        return;
    }
    board_template& bottom = texts.boards[false];
    bottom = top;
    text_buffer line{
        {bottom.bytes.data() + text_of(texts, text::board_gap).size(), top_line.size()}};
    append_formatted(line, bottom_line, zeros, 1);
    texts.boards_ready = true;
}

std::size_t render_board(char* out, const text_table& texts, int inning, bool top_half,
                         const half_state& state)
{
    // The inning and the count are always single digits; a score may not be.
    if (texts.boards_ready) {
        const std::size_t size = patch_board(out, texts.boards[top_half], texts, inning, state);
        if (size != 0) return size;
    }
    std::int32_t numbers[board_numbers];
    board_numbers_of(inning, state, numbers);
    text_buffer buffer{{out, largest_board}};
    compose_board(buffer, texts, top_half, state, numbers);
    return buffer.size;
}

game_status print_board(const game_io& io, int inning, bool top_half, const half_state& state)
{
    char* place = begin_text(io.out, largest_board);
    if (place == nullptr) return game_status::output_failed;
    const std::size_t size = render_board(place, io.texts, inning, top_half, state);
    return end_text(io.out, size) ? game_status::ok : game_status::output_failed;
}
