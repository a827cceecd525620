// The console layer's portable half: choosing the encoding from a locale,
// loading the texts, standard error and the clock.
#include <ctime>
#include <string_view>

#include "console/console.h"
#include "console/standard_streams.h"

namespace {

constexpr int error_fd = 2;

// Only ASCII letters change, so the result does not depend on the C locale; every other byte comes
// back as it was.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether text holds word, in any case.
bool contains_ignoring_case(std::string_view text, std::string_view word)
{
    // Adding on the left keeps the unsigned sizes from wrapping: a text shorter than word gets no
    // pass at all.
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
    // Only the first dot counts, and a modifier straight after it, as in "ko_KR.@euro", names
    // nothing.
    const std::size_t dot = locale.find('.');
    return dot != std::string_view::npos && dot + 1 < locale.size() && locale[dot + 1] != '@';
}

}  // namespace

locale_codeset codeset_of_locale(const char* lc_all, const char* lc_ctype, const char* lang)
{
    // The first value set settles it even when it names no codeset: LC_ALL "C" with LANG
    // "ko_KR.UTF-8" gives none.
    for (const char* value : {lc_all, lc_ctype, lang}) {
        if (value == nullptr || *value == '\0') continue;
        const std::string_view name = value;
        if (contains_ignoring_case(name, "utf-8") || contains_ignoring_case(name, "utf8")) {
            return locale_codeset::utf8;
        }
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
            break;
    }
    return terminal ? text_encoding::utf8 : text_encoding::cp949;
}

int load_texts(text_encoding encoding, text_table& table, std::span<char> storage)
{
    // Every view is set back to its UTF-8 source, since encode_texts replaces the views in place
    // and would otherwise convert converted bytes.
    for (std::size_t i = 0; i < text_count; ++i)
        table.texts[i] = text_source[i].source;
    if (const int error = encode_texts(encoding, table.texts, storage)) return error;
    // The boards copy bytes and digit places out of the texts, so they come after the conversion;
    // on an error they are left unprepared.
    prepare_boards(table);
    return 0;
}

void write_error_text(std::string_view text)
{
    write_all(error_fd, text.data(), text.size());
}

std::uint32_t clock_seconds()
{
    // Widening first makes the cut keep the low 32 bits, so a time of -1 becomes 4294967295.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::time(nullptr)));
}
