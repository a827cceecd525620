// Standard input and output as the game's streams over file descriptors, for
// every platform. The blocks are static and left to the loader to zero, so
// start-up spends nothing on them.
#include "console/standard_streams.h"

namespace {

constexpr int input_fd = 0;
constexpr int output_fd = 1;

char input_block[4096];
char output_block[16 * 1024];

long read_standard_input(void*, char* bytes, std::size_t size)
{
    return read_some(input_fd, bytes, size);
}

int write_standard_output(void*, const char* bytes, std::size_t size)
{
    return write_all(output_fd, bytes, size);
}

constinit input_stream standard_input{read_standard_input, nullptr, input_block};
constinit output_stream standard_output{write_standard_output, nullptr, output_block, true};

}  // namespace

console open_standard_streams(bool buffered_output)
{
    standard_output.buffered = buffered_output;
    return {standard_input, standard_output};
}
