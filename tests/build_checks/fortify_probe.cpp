// A call that _FORTIFY_SOURCE can check, built with the game's own
// hardening: a read of a length known only at run time into a block whose
// size the compiler sees. It must come out as the C library's checked read.
#include <unistd.h>

#include <cstddef>

long read_into_small_block(int fd, std::size_t size)
{
    char block[64];
    const ssize_t got = ::read(fd, block, size);
    return got > 0 ? block[0] : got;
}
