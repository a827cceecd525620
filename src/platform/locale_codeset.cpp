// Choosing the texts' encoding from the locale's codeset.
#include "locale_codeset.h"

#include <string_view>

namespace {

char lower(char c)
{
    // Only A to Z change, whatever the program's C locale; other bytes, the hyphen and digits
    // among them, must match exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether text holds word, in any case.
bool contains_ignoring_case(std::string_view text, std::string_view word)
{
    // Adding on the left avoids an unsigned subtraction that would wrap when text is shorter than
    // word: for "C" and "utf-8", 0 + 5 <= 1 fails at once.
    for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
        std::size_t same = 0;
        while (same < word.size() && lower(text[at + same]) == lower(word[same]))
            ++same;
        if (same == word.size()) return true;
    }
    return false;
}

// A codeset such as the "EUC-KR" of "ko_KR.EUC-KR@euro": a dot, then a name.
bool names_a_codeset(std::string_view locale)
{
    const std::size_t dot = locale.find('.');
    return dot != std::string_view::npos && dot + 1 < locale.size() && locale[dot + 1] != '@';
}

}  // namespace

locale_codeset codeset_of_locale(const char* lc_all, const char* lc_ctype, const char* lang)
{
    for (const char* value : {lc_all, lc_ctype, lang}) {
        if (value == nullptr || *value == '\0') continue;
        const std::string_view name = value;
        // Tested before the dot, so a bare "UTF-8" counts too.
        if (contains_ignoring_case(name, "utf-8") || contains_ignoring_case(name, "utf8")) {
            return locale_codeset::utf8;
        }
        // Returns either way, so a later variable is never consulted: "C" in lc_all hides
        // "C.UTF-8" in lang.
        return names_a_codeset(name) ? locale_codeset::other : locale_codeset::none;
    }
    return locale_codeset::none;
}

text_encoding encoding_for(locale_codeset codeset, bool terminal)
{
    switch (codeset) {
        case locale_codeset::utf8:
            return text_encoding::utf8;
        case locale_codeset::other:
            return text_encoding::cp949;
        case locale_codeset::none:
            // No codeset to go by: the stream's kind decides below.
            break;
    }
    return terminal ? text_encoding::utf8 : text_encoding::cp949;
}
