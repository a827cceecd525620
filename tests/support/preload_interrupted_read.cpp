// Preloaded into the built game by the tests: the first read of standard
// input fails with EINTR before it takes anything, as when a signal with a
// handler (a resized terminal, a stopped and continued job) arrives while
// the game waits. The reads after it are the system's own.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

using read_type = ssize_t (*)(int, void*, size_t);

std::atomic<bool> interrupted{false};

read_type real_read()
{
    static const auto real = reinterpret_cast<read_type>(dlsym(RTLD_NEXT, "read"));
    return real;
}

bool interrupt_this_one(int fd)
{
    return fd == STDIN_FILENO && !interrupted.exchange(true);
}

}  // namespace

extern "C" ssize_t read(int fd, void* bytes, size_t size)
{
    if (interrupt_this_one(fd)) {
        errno = EINTR;
        return -1;
    }
    return real_read()(fd, bytes, size);
}

// What a read into a buffer of known size becomes under _FORTIFY_SOURCE.
extern "C" ssize_t __read_chk(int fd, void* bytes, size_t size, size_t /*buffer_size*/)
{
    return read(fd, bytes, size);
}
