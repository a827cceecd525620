// The console layer on Windows: the C runtime's standard streams in text
// mode, the console's output code page, the Windows code page conversions
// and the system clock.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <initializer_list>

#include "console/console.h"
#include "console/standard_streams.h"

namespace {

constexpr int input_fd = 0;
constexpr int output_fd = 1;
constexpr int error_fd = 2;

constexpr UINT korean_code_page = 949;

// The most the C runtime takes in one read or write.
constexpr std::size_t largest_transfer = 1u << 30;

// Why the C runtime's write failed. It has no errno value for a pipe that
// nobody reads any more and says EINVAL; the system knows better.
int write_error_reason()
{
    const int error = errno;
    const DWORD reason = GetLastError();
    const bool reader_gone = reason == ERROR_NO_DATA || reason == ERROR_BROKEN_PIPE ||
                             reason == ERROR_PIPE_NOT_CONNECTED;
    return error == EINVAL && reader_gone ? EPIPE : error;
}

bool output_is_console()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

// A text as UTF-16, the form both conversions go through; its length, or
// -1 with the errno value in error.
int to_wide(std::string_view text, wchar_t* wide, int room, int& error)
{
    if (text.empty()) return 0;
    if (text.size() > static_cast<std::size_t>(room)) {
        error = E2BIG;
        return -1;
    }
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                         static_cast<int>(text.size()), wide, room);
    if (size == 0) error = EILSEQ;
    return size == 0 ? -1 : size;
}

// Converts UTF-16 into the code page at out; the byte count, or -1 with the
// errno value in error.
int from_wide(UINT code_page, const wchar_t* wide, int size, char* out, int room, int& error)
{
    if (size == 0) return 0;
    BOOL used_default = FALSE;
    const bool utf8 = code_page == CP_UTF8;
    const int bytes =
        WideCharToMultiByte(code_page, utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS, wide,
                            size, out, room, nullptr, utf8 ? nullptr : &used_default);
    if (bytes == 0) {
        error = GetLastError() == ERROR_INSUFFICIENT_BUFFER ? E2BIG : EILSEQ;
        return -1;
    }
    if (used_default) {
        // A character the code page does not have.
        error = EILSEQ;
        return -1;
    }
    return bytes;
}

}  // namespace

// Writes all of bytes; 0 or the errno value. In text mode the C runtime
// sends each line feed as carriage return and line feed, and counts what it
// took from bytes.
int write_all(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const auto chunk = static_cast<unsigned>(size < largest_transfer ? size : largest_transfer);
        const int written = _write(fd, bytes, chunk);
        if (written < 0) return write_error_reason();
        if (written == 0) return ENOSPC;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

// In text mode the C runtime turns carriage return and line feed into a line
// feed, and takes Ctrl+Z as the end of the input.
long read_some(int fd, char* bytes, std::size_t size)
{
    const int got =
        _read(fd, bytes, static_cast<unsigned>(size < largest_transfer ? size : largest_transfer));
    return got < 0 ? -static_cast<long>(errno) : got;
}

text_encoding console_encoding()
{
    // A file or a pipe gets the game's native CP949, whatever the console
    // around the program is set to.
    if (output_is_console() && GetConsoleOutputCP() == CP_UTF8) return text_encoding::utf8;
    return text_encoding::cp949;
}

int encode_texts(text_encoding encoding, std::span<std::string_view> texts, std::span<char> storage)
{
    if (encoding == text_encoding::utf8) return 0;
    constexpr int wide_room = 4096;
    wchar_t wide[wide_room];
    std::size_t used = 0;
    for (std::string_view& text : texts) {
        int error = 0;
        const int wide_size = to_wide(text, wide, wide_room, error);
        if (wide_size < 0) return error;
        const std::size_t room = storage.size() - used;
        const auto room_int = static_cast<int>(room < largest_transfer ? room : largest_transfer);
        const int bytes =
            from_wide(korean_code_page, wide, wide_size, storage.data() + used, room_int, error);
        if (bytes < 0) return error;
        text = {storage.data() + used, static_cast<std::size_t>(bytes)};
        used += static_cast<std::size_t>(bytes);
    }
    return 0;
}

console open_console()
{
    for (const int fd : {input_fd, output_fd, error_fd})
        _setmode(fd, _O_TEXT);
    return open_standard_streams(!output_is_console());
}
