// Preloaded into the built game by the tests: every write to standard output
// is also appended to the file named by YAGU_WRITE_LOG, as a 4-byte length
// and the bytes, so that a test sees how the texts were split into writes.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

using write_type = ssize_t (*)(int, const void*, size_t);

write_type real_write()
{
    static const auto real = reinterpret_cast<write_type>(dlsym(RTLD_NEXT, "write"));
    return real;
}

void log_write(const void* bytes, std::size_t size)
{
    const char* path = std::getenv("YAGU_WRITE_LOG");
    if (path == nullptr) return;
    const int log = open(path, O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (log < 0) return;
    const auto length = static_cast<std::uint32_t>(size);
    real_write()(log, &length, sizeof length);
    real_write()(log, bytes, size);
    close(log);
}

}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t size)
{
    const ssize_t written = real_write()(fd, bytes, size);
    if (fd == STDOUT_FILENO && written > 0) log_write(bytes, static_cast<std::size_t>(written));
    return written;
}
