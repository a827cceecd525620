// The encoding a locale names, and the one a stream gets from it.
#include <gtest/gtest.h>

#include <string>

#include "locale_codeset.h"

namespace {

// Tables pin down the two steps from a user's environment to a stream's encoding.
// codeset_of_locale first reduces the three locale variables to utf8, other or none; encoding_for
// then combines that result with whether the stream is a terminal. Both take plain arguments, so
// the cases run without touching the process's real environment. In each row a null pointer stands
// for an unset variable.
struct locale_case {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    locale_codeset expected;
};

TEST(codeset_of_locale, first_non_empty_variable_decides)
{
    const auto utf8 = locale_codeset::utf8;
    const auto other = locale_codeset::other;
    const auto none = locale_codeset::none;
    // The first variable that is neither null nor empty settles the result, even when it names no
    // codeset: "C" in lc_all gives none although lang says C.UTF-8. An empty lc_all is passed
    // over, so lc_ctype decides in the row after it.
    const locale_case cases[] = {
        {nullptr, nullptr, nullptr, none},
        {"", "", "", none},
        {nullptr, nullptr, "C", none},
        {nullptr, nullptr, "POSIX", none},
        {nullptr, nullptr, "ko_KR", none},  // a name without a dot
        {nullptr, nullptr, "ko_KR.", none},
        {nullptr, nullptr, "ko_KR.@euro", none},
        {nullptr, nullptr, "C.UTF-8", utf8},
        {nullptr, nullptr, "ko_KR.utf8", utf8},
        {nullptr, nullptr, "ko_KR.Utf-8", utf8},
        {nullptr, nullptr, "en_US.UTF-8@euro", utf8},
        {nullptr, nullptr, "ko_KR.UTF-8@euro", utf8},
        {nullptr, nullptr, "UTF-8", utf8},  // what macOS forwards over ssh
        {nullptr, nullptr, "utf8", utf8},
        {nullptr, nullptr, "ko_KR.CP949", other},
        {nullptr, nullptr, "ko_KR.EUC-KR", other},
        {nullptr, nullptr, "en_US.ISO-8859-1", other},
        {nullptr, nullptr, "ko_KR.UTF-16", other},
        {nullptr, nullptr, "ko_KR.UTF-", other},
        {"C", nullptr, "C.UTF-8", none},
        {"", "C.UTF-8", "C", utf8},
        {nullptr, "ko_KR.EUC-KR", "C.UTF-8", other},
        {"ko_KR.UTF-8", "C", "C", utf8},
        {nullptr, "", "UTF-8", utf8},
    };
    for (const locale_case& c : cases) {
        // A null pointer cannot be made into a std::string, so unset variables get a label, which
        // also tells them from empty ones.
        SCOPED_TRACE(std::string(c.lc_all ? c.lc_all : "(unset)") + " / " +
                     (c.lc_ctype ? c.lc_ctype : "(unset)") + " / " + (c.lang ? c.lang : "(unset)"));
        EXPECT_EQ(codeset_of_locale(c.lc_all, c.lc_ctype, c.lang), c.expected);
    }
}

TEST(encoding_for, a_named_codeset_decides_and_a_terminal_gets_utf8_otherwise)
{
    struct encoding_case {
        locale_codeset codeset;
        bool terminal;
        text_encoding expected;
    };
    // Covers each codeset with and without a terminal; the terminal changes the answer only for
    // none.
    const encoding_case cases[] = {
        {locale_codeset::utf8, true, text_encoding::utf8},
        {locale_codeset::utf8, false, text_encoding::utf8},
        {locale_codeset::other, true, text_encoding::cp949},
        {locale_codeset::other, false, text_encoding::cp949},
        {locale_codeset::none, true, text_encoding::utf8},
        {locale_codeset::none, false, text_encoding::cp949},
    };
    for (const encoding_case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.codeset)) + (c.terminal ? " terminal" : ""));
        EXPECT_EQ(encoding_for(c.codeset, c.terminal), c.expected);
    }
}

}  // namespace
