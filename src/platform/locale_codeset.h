// Choosing the texts' encoding from a locale, for platforms that name their
// console's encoding in the environment.
#pragma once

#include <cstdint>

#include "texts.h"

// What a locale names as its codeset. The first non-empty of the three
// values decides: UTF-8 or UTF8 anywhere in it, in any case, is UTF-8; a dot
// with a name after it is another codeset; anything else (nothing set, C,
// POSIX, a name without a dot) names none. Null stands for unset.
enum class locale_codeset : std::uint8_t { none, utf8, other };
locale_codeset codeset_of_locale(const char* lc_all, const char* lc_ctype, const char* lang);

// The encoding of a stream whose locale names codeset. With none named, a
// terminal gets UTF-8, as nearly every terminal is, and a file or a pipe the
// game's native CP949.
text_encoding encoding_for(locale_codeset codeset, bool terminal);
