// Playing yagu inside the test process.
#include "support/in_process.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
// Plays whole games inside the test process and scripts the input for them. The scripting
// functions run a second generator in step with the game's: generator_after brings it to the
// game's position, and script_pitches draws from it to choose numbers that match or miss. That
// holds only while both sides draw equally often and in the same order.
game_run play_in_process(std::uint32_t seed, std::string_view input, text_encoding encoding)
{
    in_process_game play(input, encoding, true);
    const game_status status = run_game(play.io, play.game, seed);
    // The output is buffered here, so it has to be flushed before it is complete.
    return {play.out.flushed(), status, play.game};
}

random_source generator_after(std::uint32_t seed, std::size_t draws)
{
    random_source random;
    seed_random(random, seed);
    for (std::size_t i = 0; i < draws; ++i)
        next_random(random);
    return random;
}

std::string script_input(std::uint32_t seed, const std::vector<pitch_pattern>& pitches)
{
    random_source random = generator_after(seed, 1);  // after who bats first
    return script_pitches(random, pitches);
}

std::string script_pitches(random_source& random, const std::vector<pitch_pattern>& pitches)
{
    std::string input;
    for (const pitch_pattern& pitch : pitches) {
        for (int position = 0; position < 3; ++position) {
            // One draw for each position, even where the player is to miss, keeps this generator
            // level with the game's.
            const int computer = next_random(random) % 5;
            // With a computer number of 4, an equal position gets 4 and another gets (4 + 1) % 5 =
            // 0.
            const int player = pitch.equal[position] ? computer : (computer + 1) % 5;
            input += std::to_string(player);
            input += position == 2 ? '\n' : ' ';
        }
    }
    return input;
}

std::string random_input(std::uint32_t seed, int pitches)
{
    std::mt19937 numbers(seed);
    std::string input;
    for (int i = 0; i < pitches * 3; ++i) {
        input += static_cast<char>('0' + numbers() % 5);
        input += i % 3 == 2 ? '\n' : ' ';
    }
    return input;
}

std::size_t count_of(std::string_view haystack, std::string_view needle)
{
    std::size_t count = 0;
    // Matches do not overlap: "aa" is found twice in "aaaa", at 0 and 2.
    for (std::size_t at = haystack.find(needle); at != std::string_view::npos;
         at = haystack.find(needle, at + needle.size())) {
        ++count;
    }
    return count;
}

std::string read_file(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}
