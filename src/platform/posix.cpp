// The platform on POSIX systems: file descriptors 0, 1 and 2, each stream's
// encoding from the locale and its own terminal test, and the clock.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "locale_codeset.h"
#include "platform.h"

namespace {

// A parent may leave a descriptor non-blocking, and on a terminal fds 0, 1
// and 2 share that setting: "not now" is no failure, so wait until the
// descriptor is ready and go on. A timeout of -1 waits without spinning.
bool wait_until_ready(int fd, short events)
{
    pollfd ready{fd, events, 0};
    return poll(&ready, 1, -1) >= 0 || errno == EINTR;
}

bool not_ready_now(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK;
}

// Writes all of bytes, however the system splits it; 0 or the errno value.
int write_all(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        // A write that takes nothing of a non-empty text will take nothing
        // the next time either (a device or a filter that is full): asking
        // again would spin forever, so it is a full disk.
        if (written == 0) return ENOSPC;
        if (written > 0) {
            bytes += written;
            size -= static_cast<std::size_t>(written);
            continue;
        }
        if (errno == EINTR) continue;
        if (not_ready_now(errno) && wait_until_ready(fd, POLLOUT)) continue;
        return errno;
    }
    return 0;
}

text_encoding encoding_of(int fd, locale_codeset codeset)
{
    return encoding_for(codeset, isatty(fd) != 0);
}

}  // namespace

console_setup open_console()
{
    const locale_codeset codeset =
        codeset_of_locale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
    return {isatty(STDOUT_FILENO) == 0, encoding_of(STDOUT_FILENO, codeset),
            encoding_of(STDERR_FILENO, codeset)};
}

// A terminal outlives the game: nothing to wait for.
void close_console() {}

long read_input(void*, char* bytes, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, bytes, size);
        if (got >= 0) return static_cast<long>(got);
        if (errno == EINTR) continue;
        if (not_ready_now(errno) && wait_until_ready(STDIN_FILENO, POLLIN)) continue;
        return -static_cast<long>(errno);
    }
}

int write_output(void*, const char* bytes, std::size_t size)
{
    return write_all(STDOUT_FILENO, bytes, size);
}

int write_error(const char* bytes, std::size_t size)
{
    return write_all(STDERR_FILENO, bytes, size);
}

// The system's seconds are 64 bits wide, on a 32-bit machine too (its glibc
// build asks for them), so that the seed goes on past 2038: the low 32 bits,
// wrapping to 0 in 2106.
std::uint32_t clock_seconds()
{
    static_assert(sizeof(std::time_t) >= 8,
                  "a 32-bit time_t runs out in 2038: build with -D_TIME_BITS=64 "
                  "-D_FILE_OFFSET_BITS=64");
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::time(nullptr)));
}
