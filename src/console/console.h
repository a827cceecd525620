// The console layer: everything yagu takes from the platform. Standard input
// and output as streams, the texts' encoding, reading numbers, writing whole
// texts, standard error and the clock. The game itself never touches these.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>

enum class text_encoding : std::uint8_t { cp949, utf8 };

// The encoding a locale's codeset names: the first non-empty of the three
// values decides; a codeset of UTF-8 or utf8 (any case) gives UTF-8, anything
// else, or nothing set, the game's native CP949. Null stands for unset.
text_encoding encoding_for_locale(const char* lc_all, const char* lc_ctype, const char* lang);

// The encoding of the console yagu runs in.
text_encoding console_encoding();

// Converts the UTF-8 source texts into storage, all at once: text i becomes
// storage[ends[i - 1], ends[i]). Returns 0, or an errno value saying why the
// conversion cannot be done.
int encode_texts(text_encoding encoding, std::span<const std::string_view> source,
                 std::span<char> storage, std::span<std::uint16_t> ends);

enum class read_status : std::uint8_t {
    number,        // a number was read into value
    not_a_number,  // the input held something else; its line is discarded
    end,           // the input ended or could not be read
};

// Reads one decimal integer: skips white space, takes one optional sign and
// the digits up to the first non-digit, which stays in the input. A number
// beyond 32 bits is taken as the nearest 32-bit limit.
read_status read_number(std::istream& in, std::int32_t& value);

// Writes a whole text in one operation; false when the stream has failed.
bool write_text(std::ostream& out, std::string_view text);

// Standard input and output. On a terminal, every text is on screen when its
// write returns; to a file or a pipe, output is buffered in blocks. Reading
// never flushes output.
struct console {
    std::istream& in;
    std::ostream& out;
};

console open_console();

// Sends whatever output is still buffered; false when it could not be written.
bool flush_console(const console& con);

// The system's reason for the last failed write to standard output.
const char* console_output_error();

// Writes a whole text to standard error, in one write.
void write_error_text(std::string_view text);

// Seconds since 1970-01-01 00:00:00 UTC, cut to 32 bits.
std::uint32_t clock_seconds();
