// The game's own streams over memory.
#include "support/memory_streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Backs the game's streams with memory through three callbacks, each given its owning object as an
// untyped pointer. Because the streams hold that address, the objects must stay where they were
// built. Input is copied out block by block as the stream asks; output callbacks take a whole
// write or refuse it with ENOSPC.
long read_memory(void* source, char* bytes, std::size_t size)
{
    auto& input = *static_cast<memory_input*>(source);
    const std::size_t count = std::min(size, input.bytes.size() - input.at);
    std::memcpy(bytes, input.bytes.data() + input.at, count);
    input.at += count;
    return static_cast<long>(count);
}

int write_string(void* sink, const char* bytes, std::size_t size)
{
    auto& output = *static_cast<string_output*>(sink);
    if (size > output.budget - output.text.size()) {
        // Lowering the budget makes the failure last: with 8 of 10 bytes used, a write of 3 fails,
        // and then so does a write of 1.
        output.budget = output.text.size();
        return ENOSPC;
    }
    output.text.append(bytes, size);
    output.writes.push_back(size);
    return 0;
}

int count_bytes(void* sink, const char*, std::size_t size)
{
    auto& output = *static_cast<counting_output*>(sink);
    if (size > output.budget - output.written) {
        output.budget = output.written;
        return ENOSPC;
    }
    output.written += size;
    return 0;
}

}  // namespace

memory_input::memory_input(std::string_view input, std::size_t block_size)
    : bytes(input), stream{read_memory, this, {block.data(), std::min(block_size, block.size())}}
{
}

void memory_input::rewind()
{
    at = 0;
    // A fresh stream also forgets what was left unread in the block, while keeping the same block
    // and size.
    stream = {read_memory, this, stream.block};
}

std::string memory_input::rest() const
{
    // Bytes already copied into the block count as unread until the stream has passed them, so
    // they come before the rest.
    const std::string unread_block =
        stream.next == nullptr ? std::string() : std::string(stream.next, stream.end);
    return unread_block + std::string(bytes.substr(at));
}

string_output::string_output(bool buffered, std::size_t room, std::size_t block_size)
    : budget(room),
      block(block_size),
      stream(make_output_stream(write_string, this, block, buffered))
{
}

const std::string& string_output::flushed()
{
    flush_output(stream);
    return text;
}

counting_output::counting_output(std::size_t room)
    : budget(room), stream(make_output_stream(count_bytes, this, block, true))
{
}
