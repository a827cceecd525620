// The game's texts as the program carries them, in both encodings: the same
// characters in the same places in each, and in the transcripts of whole
// games, which show each text the way the player sees it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/in_process.h"
#include "texts.h"

namespace {

const text_table& utf8 = texts_in(text_encoding::utf8);
const text_table& cp949 = texts_in(text_encoding::cp949);

// A text told as its characters: each ASCII byte as it is, and each other
// character, which takes two console columns, as one '#'. A UTF-8 character
// takes two to four bytes, a CP949 one two, the first of them 0x81 or above
// and the second 0x41 or above; any other byte shows as '?'.
std::string characters(std::string_view text, text_encoding encoding)
{
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        std::size_t size = 1;
        if (byte >= 0x80 && encoding == text_encoding::utf8) {
            size = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
            for (std::size_t i = 1; i < size; ++i) {
                if (at + i >= text.size() ||
                    (static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
                    size = 0;
            }
        } else if (byte >= 0x80) {
            size = byte >= 0x81 && at + 1 < text.size() &&
                           static_cast<unsigned char>(text[at + 1]) >= 0x41
                       ? 2
                       : 0;
        }
        if (size == 0) {
            shown += '?';
            ++at;
            continue;
        }
        shown += byte < 0x80 ? static_cast<char>(byte) : '#';
        at += size;
    }
    return shown;
}

std::string name_of(text_id id)
{
    return "text " + std::to_string(static_cast<int>(id));
}

// The frames and the field picture line up in both encodings only if every
// text holds the same characters in both.
TEST(texts, both_encodings_hold_the_same_characters_in_the_same_places)
{
    for (std::size_t i = 0; i < text_count; ++i) {
        const auto id = static_cast<text_id>(i);
        SCOPED_TRACE(name_of(id));
        const std::string shown = characters(text_of(utf8, id), text_encoding::utf8);
        EXPECT_EQ(shown.find('?'), std::string::npos) << shown;
        EXPECT_EQ(characters(text_of(cp949, id), text_encoding::cp949), shown);
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(utf8.places[i].numbers, cp949.places[i].numbers);
        // An encoding maps characters one to one: texts that differ in one
        // differ in the other.
        for (std::size_t j = 0; j < i; ++j) {
            const auto other = static_cast<text_id>(j);
            EXPECT_EQ(text_of(utf8, id) == text_of(utf8, other),
                      text_of(cp949, id) == text_of(cp949, other))
                << "and " << name_of(other);
        }
    }
}

// The pieces of a text between the places of its numbers.
std::vector<std::string_view> pieces_of(const text_table& table, text_id id)
{
    const text_place& place = table.places[static_cast<std::size_t>(id)];
    const std::string_view text = text_of(table, id);
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    for (std::size_t n = 0; n < place.numbers; ++n) {
        const std::size_t at = table.number_at[place.first_number + n];
        pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

// Whether the transcript holds the text with some numbers in their places.
bool shown_in(const std::string& transcript, const text_table& table, text_id id)
{
    const std::vector<std::string_view> pieces = pieces_of(table, id);
    for (std::size_t start = transcript.find(pieces[0]); start != std::string::npos;
         start = transcript.find(pieces[0], start + 1)) {
        std::size_t at = start + pieces[0].size();
        bool whole = true;
        for (std::size_t n = 1; n < pieces.size() && whole; ++n) {
            if (at < transcript.size() && transcript[at] == '-') ++at;
            const std::size_t digits = transcript.find_first_not_of("0123456789", at);
            whole = digits != at && digits != std::string::npos &&
                    transcript.compare(digits, pieces[n].size(), pieces[n]) == 0;
            at = digits + pieces[n].size();
        }
        if (whole) return true;
    }
    return false;
}

std::string transcript(const char* name)
{
    return read_file(std::string(YAGU_GOLDEN_DIR) + "/" + name);
}

// Whole games show every text but the notices of a game cut short, which
// go to standard error; tour, played in both encodings, shows the same
// texts in each.
TEST(texts, whole_games_show_every_text_of_both_tables)
{
    const std::string utf8_games =
        transcript("tour.utf8.out") + transcript("draw.utf8.out") + transcript("win.utf8.out");
    const std::string tour_utf8 = transcript("tour.utf8.out");
    const std::string tour_cp949 = transcript("tour.cp949.out");
    std::size_t in_tour = 0;
    for (std::size_t i = 0; i < text_count; ++i) {
        const auto id = static_cast<text_id>(i);
        SCOPED_TRACE(name_of(id));
        if (id == text_id::input_ended || id == text_id::input_failed ||
            id == text_id::output_failed || id == text_id::notice_line_break) {
            continue;
        }
        EXPECT_TRUE(shown_in(utf8_games, utf8, id)) << text_of(utf8, id);
        if (!shown_in(tour_utf8, utf8, id)) continue;
        ++in_tour;
        EXPECT_TRUE(shown_in(tour_cp949, cp949, id));
    }
    EXPECT_GE(in_tour, 30u) << "tour, in both encodings, shows most texts";
}

TEST(texts, every_title_line_takes_56_bytes_in_cp949)
{
    // Each Hangul syllable takes two bytes and two columns in code page 949,
    // so every line of the framed screen is as long in bytes as in columns.
    for (const text_id id : {text_id::title_frame, text_id::title_name, text_id::title_empty,
                             text_id::title_attacker, text_id::title_defender, text_id::title_match,
                             text_id::title_count, text_id::title_home_run, text_id::title_hit,
                             text_id::title_single, text_id::title_foul}) {
        EXPECT_EQ(text_of(cp949, id).size(), 56u) << text_of(utf8, id);
    }
}

}  // namespace
