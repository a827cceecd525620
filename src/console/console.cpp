// The console layer's portable half: choosing the encoding from a locale,
// loading the texts, standard error and the clock.
#include <ctime>
#include <string_view>

#include "console/console.h"
#include "console/standard_streams.h"

namespace {

constexpr int error_fd = 2;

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
    std::string_view rest = locale;
    rest.remove_prefix(dot + 1);
    const std::size_t at = rest.find('@');
    return at == std::string_view::npos ? rest : std::string_view(rest.data(), at);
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

int load_texts(text_encoding encoding, text_table& table, std::span<char> storage)
{
    for (std::size_t i = 0; i < text_count; ++i)
        table.texts[i] = text_source[i].source;
    if (const int error = encode_texts(encoding, table.texts, storage)) return error;
    prepare_boards(table);
    return 0;
}

void write_error_text(std::string_view text)
{
    write_all(error_fd, text.data(), text.size());
}

std::uint32_t clock_seconds()
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::time(nullptr)));
}
