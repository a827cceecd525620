// The console layer on POSIX systems: file descriptors 0, 1 and 2, the
// locale's codeset from the environment and iconv.
#include <iconv.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "console/console.h"
#include "console/standard_streams.h"

int write_all(int fd, const char* bytes, std::size_t size)
{
    // The system may take only part: if 4 of 10 bytes go out, the next pass sends the other 6 from
    // where it stopped.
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
        // A short count is returned as it is; the loop repeats only when nothing was read.
        if (got >= 0) return static_cast<long>(got);
        if (errno == EINTR) continue;
        // A parent may leave the input non-blocking: nothing there yet is
        // not the end, so wait until there is.
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // The wait has no time limit. Whatever wakes it, even a hang-up, leads back to read,
            // which tells data, end and error apart.
            pollfd ready{fd, POLLIN, 0};
            if (poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
        }
        return -static_cast<long>(errno);
    }
}

text_encoding console_encoding()
{
    const locale_codeset codeset =
        codeset_of_locale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
    // Only the output decides about the terminal; redirected input changes nothing.
    return encoding_for(codeset, isatty(STDOUT_FILENO) != 0);
}

int encode_texts(text_encoding encoding, std::span<std::string_view> texts, std::span<char> storage)
{
    if (encoding == text_encoding::utf8) return 0;
    iconv_t converter = iconv_open("CP949", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) return errno;

    int error = 0;
    char* out = storage.data();
    std::size_t room = storage.size();
    for (std::string_view& text : texts) {
        char* in = const_cast<char*>(text.data());
        std::size_t left = text.size();
        char* const first = out;
        // iconv moves out forward and lowers room, so the converted texts lie back to back in
        // storage, and running out of room is an error.
        if (iconv(converter, &in, &left, &out, &room) == static_cast<std::size_t>(-1)) {
            // Saved at once, because iconv_close may change errno.
            error = errno;
            break;
        }
        // The length is what iconv wrote: "안타 \n" shrinks from 8 bytes to 6.
        text = {first, static_cast<std::size_t>(out - first)};
    }
    iconv_close(converter);
    return error;
}

console open_console()
{
    return open_standard_streams(isatty(STDOUT_FILENO) == 0);
}
