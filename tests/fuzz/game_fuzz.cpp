// A libFuzzer target: one whole game in-process on arbitrary bytes. The first
// six bytes choose the seed, the encoding and whether output fails part way;
// the rest is what the player types. Every input must end the game cleanly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "game_flow.h"
#include "support/memory_streams.h"

namespace {

// The bytes in front of the player's input:
//   0..3  the seed, least significant byte first
//   4     bit 0: UTF-8 (else CP949); bit 1: output fails after a budget
//   5     the budget, in blocks of output_block bytes
constexpr std::size_t header_size = 6;
constexpr unsigned utf8_flag = 1;
constexpr unsigned failing_output_flag = 2;
constexpr std::size_t output_block = 256;
constexpr std::size_t input_block = 7;

// Whatever the input, a side's total is the sum of its innings, and no
// count goes below zero.
bool score_table_holds(const score_table& scores)
{
    for (const side_score* side : {&scores.player, &scores.computer}) {
        std::int64_t sum = 0;
        for (const std::int32_t runs : side->by_inning) {
            if (runs < 0) return false;
            sum += runs;
        }
        if (sum != side->total) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t header[header_size] = {};
    const std::size_t header_used = size < header_size ? size : header_size;
    for (std::size_t i = 0; i < header_used; ++i)
        header[i] = data[i];

    std::uint32_t seed = 0;
    for (int i = 3; i >= 0; --i)
        seed = seed << 8 | header[i];
    const text_encoding encoding =
        header[4] & utf8_flag ? text_encoding::utf8 : text_encoding::cp949;
    const bool output_fails = (header[4] & failing_output_flag) != 0;
    const std::size_t budget = output_fails ? std::size_t{header[5]} * output_block
                                            : std::numeric_limits<std::size_t>::max();

    // A small input block, so that numbers and junk lines cross its end.
    memory_input in({reinterpret_cast<const char*>(data) + header_used, size - header_used},
                    input_block);
    counting_output out(budget);
    game_state game{};
    const game_status status = run_game({in.stream, out.stream, texts_in(encoding)}, game, seed);

    if (status == game_status::output_failed && !output_fails) __builtin_trap();
    if (!score_table_holds(game.scores)) __builtin_trap();
    return 0;
}
