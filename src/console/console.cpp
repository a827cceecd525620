// The console layer's portable half: choosing the encoding from a locale,
// reading the player's numbers and writing whole texts.
#include <cstdint>
#include <istream>
#include <limits>
#include <ostream>
#include <string_view>

#include "console/console.h"

namespace {

bool is_blank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(int c)
{
    return c >= '0' && c <= '9';
}

bool equal_ignoring_case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The codeset of a locale name such as "ko_KR.UTF-8@euro": between the dot
// and the modifier.
std::string_view codeset_of(std::string_view locale)
{
    const std::size_t dot = locale.find('.');
    if (dot == std::string_view::npos) return {};
    const std::string_view rest = locale.substr(dot + 1);
    return rest.substr(0, rest.find('@'));
}

// Throws away the rest of a line of junk; an input that ends inside it has
// ended.
read_status discard_line(std::streambuf& in)
{
    using traits = std::streambuf::traits_type;
    for (int c = in.sbumpc(); c != traits::eof(); c = in.sbumpc()) {
        if (c == '\n') return read_status::not_a_number;
    }
    return read_status::end;
}

}  // namespace

text_encoding encoding_for_locale(const char* lc_all, const char* lc_ctype, const char* lang)
{
    for (const char* name : {lc_all, lc_ctype, lang}) {
        if (name == nullptr || *name == '\0') continue;
        const std::string_view codeset = codeset_of(name);
        const bool utf8 =
            equal_ignoring_case(codeset, "UTF-8") || equal_ignoring_case(codeset, "utf8");
        return utf8 ? text_encoding::utf8 : text_encoding::cp949;
    }
    return text_encoding::cp949;
}

read_status read_number(std::istream& in, std::int32_t& value)
{
    using traits = std::streambuf::traits_type;
    std::streambuf& buffer = *in.rdbuf();
    int c = buffer.sgetc();
    while (c != traits::eof() && is_blank(c))
        c = buffer.snextc();
    if (c == traits::eof()) return read_status::end;

    const bool negative = c == '-';
    if (c == '+' || c == '-') c = buffer.snextc();
    if (!is_digit(c)) return discard_line(buffer);

    // Saturate at the limit, so that any number of digits fits.
    const std::int64_t limit =
        negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                 : std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    while (is_digit(c)) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) magnitude = limit;
        c = buffer.snextc();
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return read_status::number;
}

bool write_text(std::ostream& out, std::string_view text)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return out.good();
}
