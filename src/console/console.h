// The console layer: everything yagu takes from the platform. The game's
// streams over the standard descriptors, the texts' encoding and their
// conversion, standard error and the clock.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "game.h"

enum class text_encoding : std::uint8_t { cp949, utf8 };

// What a locale names as its codeset. The first non-empty of the three
// values decides: UTF-8 or UTF8 anywhere in it, in any case, is UTF-8; a dot
// with a name after it is another codeset; anything else (nothing set, C,
// POSIX, a name without a dot) names none. Null stands for unset.
enum class locale_codeset : std::uint8_t { none, utf8, other };
locale_codeset codeset_of_locale(const char* lc_all, const char* lc_ctype, const char* lang);

// The encoding of a console whose locale names codeset. With none named, a
// terminal gets UTF-8, as nearly every terminal is, and a file or a pipe the
// game's native CP949.
text_encoding encoding_for(locale_codeset codeset, bool terminal);

// The encoding of the console yagu runs in.
text_encoding console_encoding();

// Converts UTF-8 texts into the encoding, in place: each converted text then
// views storage. UTF-8 texts are used as they are. Returns 0, or an errno
// value saying why the conversion cannot be done.
int encode_texts(text_encoding encoding, std::span<std::string_view> texts,
                 std::span<char> storage);

// The game's texts in the encoding, with their boards; storage keeps the
// converted bytes. Returns 0 or an errno value, as encode_texts.
int load_texts(text_encoding encoding, text_table& table, std::span<char> storage);

// Room enough for every text of the game in any encoding.
inline constexpr std::size_t text_storage_size = 4096;

// Standard input and output. On a terminal, every text is on screen when its
// write returns; to a file or a pipe, output is buffered in blocks. Reading
// never flushes output.
struct console {
    input_stream& in;
    output_stream& out;
};

console open_console();

// Writes a whole text to standard error, in one write.
void write_error_text(std::string_view text);

// Seconds since 1970-01-01 00:00:00 UTC, cut to 32 bits.
std::uint32_t clock_seconds();
