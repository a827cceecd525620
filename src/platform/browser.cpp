// The platform in a web page: the game compiled to WebAssembly runs inside
// the page, which supplies its terminal and its clock. Standard input is what
// the player types there, a line at a time; a read waits for the next line
// (the game is suspended meanwhile, so the page keeps running). Standard
// output and standard error go to the page's terminal as they are written.
//
// The page hands these to the module when it makes it:
//   readInput(size): a promise of at most size bytes of input, empty at its end;
//   writeOutput(bytes), writeError(bytes): a copy of each text as UTF-8 bytes.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>

#include "platform.h"

namespace {

// clang-format off
EM_ASYNC_JS(long, page_read, (char* bytes, std::size_t size), {
    const chunk = await Module.readInput(size);
    HEAPU8.set(chunk, bytes);
    return chunk.length;
});

EM_JS(void, page_write, (int error, const char* bytes, std::size_t size), {
    // A copy: the terminal shows the bytes later, when the block is reused.
    const copy = HEAPU8.slice(bytes, bytes + size);
    if (error) {
        Module.writeError(copy);
    } else {
        Module.writeOutput(copy);
    }
});

// Whole seconds, already cut to 32 bits: JavaScript's numbers are exact that far.
EM_JS(std::uint32_t, page_clock_seconds, (), {
    return Math.floor(Date.now() / 1000) >>> 0;
});
// clang-format on

}  // namespace

console_setup open_console()
{
    // The page's terminal shows each text as it comes, in UTF-8, like a
    // terminal on any other platform.
    return {false, text_encoding::utf8, text_encoding::utf8};
}

// The page stays when the game ends: nothing to wait for.
void close_console() {}

long read_input(void*, char* bytes, std::size_t size)
{
    return page_read(bytes, size);
}

int write_output(void*, const char* bytes, std::size_t size)
{
    page_write(0, bytes, size);
    return 0;
}

int write_error(const char* bytes, std::size_t size)
{
    page_write(1, bytes, size);
    return 0;
}

std::uint32_t clock_seconds()
{
    return page_clock_seconds();
}
