// The game's texts in each encoding, as tables made when the program is
// compiled: choosing an encoding converts nothing.
#include "texts.h"

#include "texts_cp949.h"

namespace {

// Packs a table of texts when the program is compiled; texts beyond the
// room stop the build.
template <std::size_t size>
consteval text_table table_of(const text_entry (&entries)[size])
{
    text_table table{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < size; ++i) {
        table.starts[i] = static_cast<std::uint16_t>(at);
        for (const char c : entries[i].source) {
            if (at == table.bytes.size()) throw "the texts do not fit text_bytes_room";
            table.bytes[at++] = c;
        }
    }
    table.starts[size] = static_cast<std::uint16_t>(at);
    return table;
}

constexpr text_table utf8_table = table_of(text_source);
constexpr text_table cp949_table = table_of(cp949_source);

}  // namespace

const text_table& texts_in(text_encoding encoding)
{
    return encoding == text_encoding::utf8 ? utf8_table : cp949_table;
}
