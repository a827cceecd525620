// The console layer on POSIX systems: file descriptors 0, 1 and 2, the
// locale's codeset from the environment, iconv and the system clock.
#include <iconv.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "console/console.h"
#include "console/standard_streams.h"

int write_all(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

long read_some(int fd, char* bytes, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got >= 0 || errno != EINTR) return static_cast<long>(got);
    }
}

text_encoding console_encoding()
{
    return encoding_for_locale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

int encode_texts(text_encoding encoding, std::span<const std::string_view> source,
                 std::span<char> storage, std::span<std::uint16_t> ends)
{
    if (ends.size() < source.size()) return EINVAL;
    const char* target = encoding == text_encoding::utf8 ? "UTF-8" : "CP949";
    iconv_t converter = iconv_open(target, "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) return errno;

    int error = 0;
    char* out = storage.data();
    std::size_t room = storage.size();
    for (std::size_t i = 0; i < source.size() && error == 0; ++i) {
        char* in = const_cast<char*>(source[i].data());
        std::size_t left = source[i].size();
        if (iconv(converter, &in, &left, &out, &room) == static_cast<std::size_t>(-1)) {
            error = errno;
        }
        ends[i] = static_cast<std::uint16_t>(out - storage.data());
    }
    iconv_close(converter);
    return error;
}

console open_console()
{
    return open_standard_streams(isatty(STDOUT_FILENO) == 0);
}

void write_error_text(std::string_view text)
{
    write_all(STDERR_FILENO, text.data(), text.size());
}

std::uint32_t clock_seconds()
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::time(nullptr)));
}
