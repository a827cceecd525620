// Preloaded into the built game by the tests: the first write to standard
// output, and the first to standard error, fail with EINTR before they take
// anything, as when a signal with a handler (a resized terminal, a stopped
// and continued job) arrives while the game waits for its output to be
// taken. The writes after them are the system's own.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

using write_type = ssize_t (*)(int, const void*, size_t);

std::atomic<bool> output_interrupted{false};
std::atomic<bool> error_interrupted{false};

write_type real_write()
{
    static const auto real = reinterpret_cast<write_type>(dlsym(RTLD_NEXT, "write"));
    return real;
}

bool interrupt_this_one(int fd)
{
    if (fd == STDOUT_FILENO) return !output_interrupted.exchange(true);
    if (fd == STDERR_FILENO) return !error_interrupted.exchange(true);
    return false;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t size)
{
    if (interrupt_this_one(fd)) {
        errno = EINTR;
        return -1;
    }
    return real_write()(fd, bytes, size);
}
