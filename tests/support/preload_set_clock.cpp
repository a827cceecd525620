// Preloaded into the built game by the tests: the C library's clock tells
// the second that YAGU_CLOCK names, in seconds since 1970-01-01 00:00:00
// UTC, as a machine's clock will in 2038, 2106 or 9999. A 32-bit glibc has
// two time(): the 64-bit one (__time64, glibc 2.34 and later) and the one
// of old, whose time_t is as wide as a long; like glibc's own, that one
// fails with EOVERFLOW once the second does not fit.
#include <cerrno>
#include <cstdlib>

namespace {

long long set_second()
{
    static const long long second = [] {
        const char* value = std::getenv("YAGU_CLOCK");
        return value == nullptr ? 0 : std::strtoll(value, nullptr, 10);
    }();
    return second;
}

}  // namespace

// By their symbols' names: the C library's header declares time() with
// whichever time_t this build has.
extern "C" long long time_64(long long* now) __asm__("__time64");
extern "C" long time_of_old(long* now) __asm__("time");

long long time_64(long long* now)
{
    if (now != nullptr) *now = set_second();
    return set_second();
}

long time_of_old(long* now)
{
    const auto second = static_cast<long>(set_second());
    if (second != set_second()) {
        errno = EOVERFLOW;
        return -1;
    }
    if (now != nullptr) *now = second;
    return second;
}
