// A call that _FORTIFY_SOURCE can check, built with the game's own
// hardening: a copy of a length known only at run time into a block whose
// size the compiler sees. It must come out as the C library's checked copy.
#include <cstddef>
#include <cstring>

char copy_into_small_block(const char* bytes, std::size_t size)
{
    char block[64];
    std::memcpy(block, bytes, size);
    return block[0];
}
