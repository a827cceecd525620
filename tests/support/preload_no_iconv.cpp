// Preloaded into the built game by the tests: a C library whose iconv has no
// conversion at all, so that the game's start-up must say it cannot convert.
#include <iconv.h>

#include <cerrno>

extern "C" iconv_t iconv_open(const char*, const char*)
{
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
}
