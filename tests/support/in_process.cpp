// Playing yagu inside the test process.
#include "support/in_process.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace {

struct loaded_texts {
    std::array<char, text_storage_size> storage;
    text_table table;
};

}  // namespace

const text_table& texts_for(text_encoding encoding)
{
    // Loaded in place and kept, so that the views into storage stay valid
    // wherever the table is copied.
    static loaded_texts kept[2];
    static bool loaded[2] = {false, false};
    const std::size_t which = encoding == text_encoding::utf8 ? 1 : 0;
    if (!loaded[which]) {
        if (load_texts(encoding, kept[which].table, kept[which].storage) != 0) {
            throw std::runtime_error("cannot encode the texts");
        }
        loaded[which] = true;
    }
    return kept[which].table;
}

std::string text_in(text_encoding encoding, text id)
{
    return std::string(text_of(texts_for(encoding), id));
}

std::string in_encoding(text_encoding encoding, std::string_view utf8)
{
    std::string_view texts[] = {utf8};
    std::string storage(utf8.size() * 2 + 1, '\0');
    if (encode_texts(encoding, texts, storage) != 0) throw std::runtime_error("cannot encode");
    return std::string(texts[0]);
}

game_run play_in_process(std::uint32_t seed, std::string_view input, text_encoding encoding)
{
    in_process_console con(input, encoding, true);
    const game_status status = run_game(con.io, seed);
    return {con.out.flushed(), status};
}

int model_random::next()
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

std::string script_input(std::uint32_t seed, const std::vector<pitch_pattern>& pitches)
{
    model_random random{seed};
    random.next();  // who bats first
    return script_pitches(random, pitches);
}

std::string script_pitches(model_random& random, const std::vector<pitch_pattern>& pitches)
{
    std::string input;
    for (const pitch_pattern& pitch : pitches) {
        for (int position = 0; position < 3; ++position) {
            const int computer = random.next() % 5;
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
