// The board shown after every pitch. Composed per half and encoding as a
// template when the program is compiled; a pitch copies it and puts its
// digits in.
#include "board.h"

#include <cstring>

namespace {

constexpr text_id field_pictures[max_runners + 1] = {
    text_id::field_0_runners, text_id::field_1_runner, text_id::field_2_runners,
    text_id::field_3_runners};

using board_values = std::int32_t[board_number_count];

// The numbers of the board in the order they are printed.
constexpr void collect_numbers(board_values& numbers, const score_table& scores, int inning,
                               const half_state& state)
{
    std::size_t n = 0;
    numbers[n++] = inning;
    // The player's row always comes first, whoever bats first; each row
    // shows innings 1 to 9 and then the total.
    for (const int row : {player_row, computer_row}) {
        const auto& cells = scores[static_cast<std::size_t>(row)];
        for (int cell = 1; cell <= innings; ++cell)
            numbers[n++] = cells[static_cast<std::size_t>(cell)];
        numbers[n++] = cells[total_cell];
    }
    numbers[n++] = state.balls;
    numbers[n++] = state.strikes;
    numbers[n++] = state.outs;
}

// The board from its texts, whatever its numbers; where its field picture
// starts.
constexpr std::size_t compose_board(text_buffer& buffer, const text_table& texts, bool top_half,
                                    const half_state& state, const board_values& numbers)
{
    const std::int32_t* next = numbers;
    append_text(buffer, text_of(texts, text_id::board_gap));
    append_formatted(
        buffer, text_of(texts, top_half ? text_id::board_inning_top : text_id::board_inning_bottom),
        next, 1);
    next += 1;
    append_text(buffer, text_of(texts, text_id::board_frame));
    append_text(buffer, text_of(texts, text_id::board_heads));
    append_text(buffer, text_of(texts, text_id::board_frame));
    append_formatted(buffer, text_of(texts, text_id::board_player_row), next, innings + 1);
    next += innings + 1;
    append_text(buffer, text_of(texts, text_id::board_frame));
    append_formatted(buffer, text_of(texts, text_id::board_computer_row), next, innings + 1);
    next += innings + 1;
    append_text(buffer, text_of(texts, text_id::board_last_frame));
    const std::size_t picture_at = buffer.size;
    append_text(buffer, text_of(texts, field_pictures[state.runners]));
    append_text(buffer, text_of(texts, text_id::count_heads));
    append_formatted(buffer, text_of(texts, text_id::count_values), next, 3);
    return picture_at;
}

// Every score one digit, as the template holds them.
bool scores_fit_template(const score_table& scores)
{
    bool fit = true;
    for (const auto& row : scores) {
        for (const std::int32_t runs : row)
            fit &= static_cast<std::uint32_t>(runs) <= 9;
    }
    return fit;
}

void put_digit(char* out, std::uint16_t place, std::int32_t digit)
{
    out[place] = static_cast<char>('0' + digit);
}

// Puts the scores into the cache's copy of the template.
void put_scores(board_cache& cache, const board_template& board, const score_table& scores)
{
    cache.made_from = &board;
    cache.scores = scores;
    cache.scores_fit = scores_fit_template(scores);
    if (!cache.scores_fit) return;
    char* out = cache.bytes.data();
    std::memcpy(out, board.bytes.data(), board.size);
    const std::uint16_t* at = board.number_at.data() + 1;
    for (const int row : {player_row, computer_row}) {
        const auto& cells = scores[static_cast<std::size_t>(row)];
        for (int cell = 1; cell <= innings; ++cell)
            put_digit(out, *at++, cells[static_cast<std::size_t>(cell)]);
        put_digit(out, *at++, cells[total_cell]);
    }
}

// A copy of the template with the pitch's scores, picture and digits put in;
// false when the template cannot hold the scores or the buffer the board.
bool patch_board(text_buffer& buffer, const board_template& board, board_cache& cache,
                 const text_table& texts, const score_table& scores, int inning,
                 const half_state& state)
{
    // One comparison of the whole table: it is one block of cells.
    if (cache.made_from != &board || std::memcmp(&cache.scores, &scores, sizeof scores) != 0) {
        put_scores(cache, board, scores);
    }
    if (!cache.scores_fit || board.size > buffer.bytes.size() - buffer.size) return false;
    char* out = buffer.bytes.data() + buffer.size;
    std::memcpy(out, cache.bytes.data(), board.size);
    const std::string_view picture = text_of(texts, field_pictures[state.runners]);
    std::memcpy(out + board.picture_at, picture.data(), picture.size());
    const auto& at = board.number_at;
    put_digit(out, at.front(), inning);
    put_digit(out, at[board_number_count - 3], state.balls);
    put_digit(out, at[board_number_count - 2], state.strikes);
    put_digit(out, at[board_number_count - 1], state.outs);
    buffer.size += board.size;
    return true;
}

// The templates of both halves for one encoding's texts. Texts that do not
// fit the template's way of putting digits in stop the build.
struct board_templates {
    board_template halves[2];  // indexed by top_half
};

consteval board_templates make_templates(const text_table& texts)
{
    board_templates boards{};
    // Every picture must take the place of the first.
    const std::size_t picture_size = text_of(texts, field_pictures[0]).size();
    for (const text_id picture : field_pictures) {
        if (text_of(texts, picture).size() != picture_size) throw "field pictures differ in size";
    }
    board_template& top = boards.halves[true];
    const board_values zeros = {};
    text_buffer buffer{top.bytes, 0, top.number_at.data(), board_number_count};
    const std::size_t picture_at = compose_board(buffer, texts, true, half_state{}, zeros);
    if (buffer.overflowed || buffer.numbers != board_number_count) throw "the board does not fit";
    top.size = static_cast<std::uint16_t>(buffer.size);
    top.picture_at = static_cast<std::uint16_t>(picture_at);

    // The bottom half's board differs only in its inning line, which takes
    // as many bytes in every encoding: the top half's with that line put in.
    const std::string_view top_line = text_of(texts, text_id::board_inning_top);
    const std::string_view bottom_line = text_of(texts, text_id::board_inning_bottom);
    if (bottom_line.size() != top_line.size()) throw "the inning lines differ in size";
    board_template& bottom = boards.halves[false];
    bottom = top;
    const std::int32_t zero = 0;
    text_buffer line{
        {bottom.bytes.data() + text_of(texts, text_id::board_gap).size(), top_line.size()}};
    append_formatted(line, bottom_line, &zero, 1);
    if (line.overflowed) throw "the inning line does not fit";
    return boards;
}

// Indexed by text_encoding.
constexpr board_templates templates[2] = {make_templates(cp949_texts), make_templates(utf8_texts)};

}  // namespace

void render_board(text_buffer& buffer, board_cache& cache, const text_table& texts,
                  const score_table& scores, int inning, bool top_half, const half_state& state)
{
    // The inning and the count are always single digits; a score may not be.
    const board_template& board =
        templates[static_cast<std::size_t>(texts.encoding)].halves[top_half];
    if (patch_board(buffer, board, cache, texts, scores, inning, state)) return;
    board_values numbers;
    collect_numbers(numbers, scores, inning, state);
    compose_board(buffer, texts, top_half, state, numbers);
}

bool print_board(output_stream& out, board_cache& cache, const text_table& texts,
                 const score_table& scores, int inning, bool top_half, const half_state& state)
{
    text_buffer board = begin_text(out, largest_text);
    render_board(board, cache, texts, scores, inning, top_half, state);
    return end_text(out, board);
}
