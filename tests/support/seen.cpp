// What a player sees, converted as the system converts it.
#include "support/seen.h"

#include <iconv.h>

#include <stdexcept>

// Asks iconv for the whole text in one call, which moves the pointers and lowers both counts as it
// goes. The converter is closed before the result is checked, so that throwing does not leak it.
std::string to_cp949(std::string_view utf8)
{
    iconv_t converter = iconv_open("CP949", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP949 in iconv");
    // The extra byte gives even an empty text some room to point at.
    std::string out(utf8.size() * 2 + 1, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t in_left = utf8.size();
    char* next = out.data();
    std::size_t out_left = out.size();
    const std::size_t result = iconv(converter, &in, &in_left, &next, &out_left);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1)) throw std::runtime_error("not convertible");
    // What iconv left unused is cut off.
    out.resize(out.size() - out_left);
    return out;
}

std::string shown_as(std::string_view utf8, bool cp949)
{
    return cp949 ? to_cp949(utf8) : std::string(utf8);
}

std::string with_cr_lf(std::string_view text)
{
    std::string converted;
    for (const char c : text) {
        if (c == '\n') converted += '\r';
        converted += c;
    }
    return converted;
}

bool ends_with_a_verdict(std::string_view output, bool cp949, std::string_view line_end)
{
    for (const std::string_view verdict : verdict_lines) {
        std::string shown = shown_as(verdict, cp949);
        // Each verdict ends in a one-byte line feed in both encodings, so replacing the last byte
        // changes the line end alone.
        shown.replace(shown.size() - 1, 1, line_end);
        if (output.ends_with(shown)) return true;
    }
    return false;
}
