// The console layer: the encoding a locale names and the conversion of the
// texts.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "console/console.h"

namespace {

// One environment and the codeset it must give. A null pointer is an unset variable, an empty
// string one that is set to nothing; both must be passed over.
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
    // The rows with only lang set try the forms of a name, the later ones the order of the
    // variables. "ko_KR.UTF-16" and "ko_KR.UTF-" come close to UTF-8 without holding "utf-8" or
    // "utf8", so the name after the dot makes them other.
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
        // Names the failing row. Null must be replaced before it is joined, since a std::string
        // cannot be built from a null pointer.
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
    // All six pairs of codeset and terminal; only the two with none may differ by terminal.
    const encoding_case cases[] = {
        {locale_codeset::utf8, true, text_encoding::utf8},
        {locale_codeset::utf8, false, text_encoding::utf8},
        {locale_codeset::other, true, text_encoding::cp949},
        {locale_codeset::other, false, text_encoding::cp949},
        {locale_codeset::none, true, text_encoding::utf8},
        {locale_codeset::none, false, text_encoding::cp949},
    };
    for (const encoding_case& c : cases) {
        // The codeset shows as its number: 0 for none, 1 for utf8, 2 for other.
        SCOPED_TRACE(std::to_string(static_cast<int>(c.codeset)) + (c.terminal ? " terminal" : ""));
        EXPECT_EQ(encoding_for(c.codeset, c.terminal), c.expected);
    }
}

TEST(encode_texts, cp949_bytes_of_hangul_and_arrows)
{
    // encode_texts replaces these views in place, so after the call they point into storage, which
    // has to outlive them.
    std::string_view texts[] = {"야구", "↙↖↘↗", " home\n"};
    char storage[64];
    ASSERT_EQ(encode_texts(text_encoding::cp949, texts, storage), 0);
    EXPECT_EQ(texts[0], "\xBE\xDF\xB1\xB8");
    EXPECT_EQ(texts[1], "\xA2\xD7\xA2\xD8\xA2\xD9\xA2\xD6");
    EXPECT_EQ(texts[2], " home\n");
    // The first text takes 4 bytes, two for each syllable, so the second must begin 4 bytes after
    // it, with no terminator or gap between.
    EXPECT_EQ(texts[1].data(), texts[0].data() + texts[0].size()) << "one after another";
}

TEST(encode_texts, utf8_uses_the_source_as_it_is)
{
    const std::string_view source = "3out이 되었습니다. \n";
    std::string_view texts[] = {source};
    // Far smaller than the source: success shows that UTF-8 needs no room here.
    char storage[4];
    ASSERT_EQ(encode_texts(text_encoding::utf8, texts, storage), 0);
    // Compares addresses, not contents, so an equal copy would fail.
    EXPECT_EQ(texts[0].data(), source.data());
    EXPECT_EQ(texts[0].size(), source.size());
}

TEST(encode_texts, too_little_room_is_an_error)
{
    std::string_view texts[] = {"야구게임입니다."};
    // In CP949 the seven syllables and the full stop need 7 * 2 + 1 = 15 bytes.
    char storage[4];
    EXPECT_EQ(encode_texts(text_encoding::cp949, texts, storage), E2BIG);
}

TEST(load_texts, every_text_fits_its_storage_in_both_encodings)
{
    for (const text_encoding encoding : {text_encoding::utf8, text_encoding::cp949}) {
        text_table table{};
        // Both passes share this block; each fills a new table, so no view from the first pass is
        // read after the second overwrites it.
        static char storage[text_storage_size];
        ASSERT_EQ(load_texts(encoding, table, storage), 0);
        EXPECT_TRUE(table.boards_ready);
        for (std::size_t i = 0; i < text_count; ++i)
            EXPECT_FALSE(table.texts[i].empty()) << i;
    }
}

TEST(encode_texts, what_cannot_be_converted_is_an_error)
{
    struct bad_case {
        const char* name;
        text_encoding encoding;
        std::string_view text;
    };
    // The first row is well-formed UTF-8 that the target encoding lacks; the second is malformed,
    // as the byte C0 never occurs in UTF-8.
    const bad_case cases[] = {
        {"no CP949 form", text_encoding::cp949, "볼 \xF0\x9F\x98\x80"},
        {"invalid UTF-8 to CP949", text_encoding::cp949, "\xC0\xAF"},
    };
    for (const bad_case& c : cases) {
        SCOPED_TRACE(c.name);
        // A good text goes first, so the error has to surface from a later entry, and 64 bytes are
        // ample, so lack of room cannot be the cause.
        std::string_view texts[] = {"3out", c.text};
        char storage[64];
        EXPECT_EQ(encode_texts(c.encoding, texts, storage), EILSEQ);
    }
}

}  // namespace
