// Standard input and output as streams over file descriptors, for every
// platform: a block buffer for a file or a pipe, none for a terminal.
#include "console/standard_streams.h"

#include <cstring>
#include <istream>
#include <ostream>
#include <streambuf>

namespace {

constexpr int input_fd = 0;
constexpr int output_fd = 1;

class output_buffer final : public std::streambuf {
public:
    void open(int fd, bool buffered)
    {
        fd_ = fd;
        if (buffered) setp(block_, block_ + sizeof block_);
    }

    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override
    {
        if (drain() != 0) return traits_type::eof();
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }

    std::streamsize xsputn(const char* bytes, std::streamsize size) override
    {
        if (error_ != 0 || size <= 0) return 0;
        const auto count = static_cast<std::size_t>(size);
        // Too big for what is left of the block: send the block first.
        if (count > room() && drain() != 0) return 0;
        if (count <= room()) {
            std::memcpy(pptr(), bytes, count);
            pbump(static_cast<int>(count));
            return size;
        }
        // Unbuffered, or bigger than a whole block: the text goes out whole.
        error_ = write_all(fd_, bytes, count);
        return error_ == 0 ? size : 0;
    }

    int sync() override { return drain() == 0 ? 0 : -1; }

private:
    std::size_t room() const { return static_cast<std::size_t>(epptr() - pptr()); }

    int drain()
    {
        if (error_ == 0 && pptr() != pbase()) {
            error_ = write_all(fd_, pbase(), static_cast<std::size_t>(pptr() - pbase()));
            setp(pbase(), epptr());
        }
        return error_;
    }

    int fd_ = -1;
    int error_ = 0;
    char block_[64 * 1024]{};
};

// Read a buffer at a time; an error reads as the end.
class input_buffer final : public std::streambuf {
public:
    void open(int fd) { fd_ = fd; }

protected:
    int_type underflow() override
    {
        const long got = read_some(fd_, block_, sizeof block_);
        if (got <= 0) return traits_type::eof();
        setg(block_, block_, block_ + got);
        return traits_type::to_int_type(block_[0]);
    }

private:
    int fd_ = -1;
    char block_[4096]{};
};

output_buffer standard_output;
input_buffer standard_input;
std::ostream output_stream(&standard_output);
std::istream input_stream(&standard_input);

}  // namespace

console open_standard_streams(bool buffered_output)
{
    standard_input.open(input_fd);
    standard_output.open(output_fd, buffered_output);
    return {input_stream, output_stream};
}

bool flush_console(const console& con)
{
    con.out.flush();
    return con.out.good();
}

const char* console_output_error()
{
    return std::strerror(standard_output.error());
}
