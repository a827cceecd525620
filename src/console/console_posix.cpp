// The console layer on POSIX systems: file descriptors 0, 1 and 2, the
// locale's codeset from the environment, iconv and the system clock.
#include <iconv.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <istream>
#include <ostream>
#include <streambuf>

#include "console/console.h"

namespace {

// Writes all of bytes, however the system splits it; 0 or the errno value.
int write_all(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

// Standard output: straight through to a terminal, so each text is on screen
// when its write returns; through a block buffer to a file or a pipe.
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
        if (count <= static_cast<std::size_t>(epptr() - pptr())) {
            std::memcpy(pptr(), bytes, count);
            pbump(static_cast<int>(count));
            return size;
        }
        // Too big for what is left of the block: send the block, then the
        // text itself, whole.
        if (drain() != 0) return 0;
        error_ = write_all(fd_, bytes, count);
        return error_ == 0 ? size : 0;
    }

    int sync() override { return drain() == 0 ? 0 : -1; }

private:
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
    char block_[64 * 1024];
};

// Standard input, read a buffer at a time; an error reads as the end.
class input_buffer final : public std::streambuf {
public:
    void open(int fd) { fd_ = fd; }

protected:
    int_type underflow() override
    {
        for (;;) {
            const ssize_t got = ::read(fd_, block_, sizeof block_);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return traits_type::eof();
            setg(block_, block_, block_ + got);
            return traits_type::to_int_type(block_[0]);
        }
    }

private:
    int fd_ = -1;
    char block_[4096];
};

output_buffer standard_output;
input_buffer standard_input;
std::ostream output_stream(&standard_output);
std::istream input_stream(&standard_input);

}  // namespace

text_encoding console_encoding()
{
    return encoding_for_locale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

int encode_texts(text_encoding encoding, std::span<const std::string_view> source,
                 std::span<char> storage, std::span<std::uint16_t> ends)
{
    if (ends.size() < source.size()) return EINVAL;
    const char* target = encoding == text_encoding::utf8 ? "UTF-8" : "CP949";
    iconv_t converter = iconv_open(target, "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) return errno;

    int error = 0;
    char* out = storage.data();
    std::size_t room = storage.size();
    for (std::size_t i = 0; i < source.size() && error == 0; ++i) {
        char* in = const_cast<char*>(source[i].data());
        std::size_t left = source[i].size();
        if (iconv(converter, &in, &left, &out, &room) == static_cast<std::size_t>(-1)) {
            error = errno;
        }
        ends[i] = static_cast<std::uint16_t>(out - storage.data());
    }
    iconv_close(converter);
    return error;
}

console open_console()
{
    standard_input.open(STDIN_FILENO);
    standard_output.open(STDOUT_FILENO, isatty(STDOUT_FILENO) == 0);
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

void write_error_text(std::string_view text)
{
    write_all(STDERR_FILENO, text.data(), text.size());
}

std::uint32_t clock_seconds()
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::time(nullptr)));
}
