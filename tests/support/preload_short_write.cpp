// Preloaded into the built game by the tests: a write to standard output or
// standard error takes at most YAGU_WRITE_CAP bytes of what it is given, as
// a pipe or a terminal may take less than asked, and the game must send
// the rest itself. A cap of 0 makes every write to standard output take
// nothing at all, as a device that is full without saying so does, while
// standard error still takes the game's notice of it.
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {

using write_type = ssize_t (*)(int, const void*, size_t);

write_type real_write()
{
    static const auto real = reinterpret_cast<write_type>(dlsym(RTLD_NEXT, "write"));
    return real;
}

// No cap when YAGU_WRITE_CAP is unset or not a number of bytes.
std::size_t cap()
{
    static const std::size_t bytes = [] {
        const char* value = std::getenv("YAGU_WRITE_CAP");
        const long cap = value == nullptr || *value == '\0' ? -1 : std::atol(value);
        return cap >= 0 ? static_cast<std::size_t>(cap) : static_cast<std::size_t>(-1);
    }();
    return bytes;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t size)
{
    if (cap() == 0) {
        if (fd == STDOUT_FILENO) return 0;
    } else if (fd == STDOUT_FILENO || fd == STDERR_FILENO) {
        size = std::min(size, cap());
    }
    return real_write()(fd, bytes, size);
}
