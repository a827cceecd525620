// The platform on Windows: the C runtime's standard descriptors for files
// and pipes, and UTF-16 for a console, whatever its code page.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <ctime>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "console_window.h"
#include "platform.h"

namespace {

constexpr int input_fd = 0;
constexpr int output_fd = 1;
constexpr int error_fd = 2;

constexpr UINT korean_code_page = 949;

// The most the C runtime takes in one read or write.
constexpr std::size_t largest_transfer = 1u << 30;

// The line that keeps a console window of the game's own open: the game
// waits for Enter once it has ended.
constexpr wchar_t closing_line[] = L"\nEnter 키를 누르면 창이 닫힙니다.";

// Why the C runtime's write failed, when the system's own error was cleared
// just before it. The C runtime says EINVAL for two failures that the
// system tells apart: a pipe that nobody reads any more, and a file that
// took part of the bytes and then no more, for which the system reports no
// error at all: the disk is full.
int write_error_reason()
{
    const int error = errno;
    const DWORD reason = GetLastError();
    if (error != EINVAL) return error;
    if (reason == ERROR_NO_DATA || reason == ERROR_BROKEN_PIPE ||
        reason == ERROR_PIPE_NOT_CONNECTED) {
        return EPIPE;
    }
    return reason == ERROR_SUCCESS ? ENOSPC : error;
}

// Whether each standard descriptor is a console, asked of the system once:
// the answer holds for the whole run, and every read and write needs it.
struct console_answer {
    bool asked;
    HANDLE console;  // null for a file or a pipe
};
console_answer console_answers[error_fd + 1];

// The console behind fd, or null for a file or a pipe.
HANDLE console_of(int fd)
{
    console_answer& answer = console_answers[fd];
    if (!answer.asked) {
        const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
        DWORD mode = 0;
        const bool console = handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
        // Asked of a file, the probe fails and leaves its error behind, for
        // whoever reads the system's error next to take for their own.
        SetLastError(ERROR_SUCCESS);
        answer = {true, console ? handle : nullptr};
    }
    return answer.console;
}

// Why WriteConsoleW failed, as an errno value.
int console_error_reason()
{
    return GetLastError() == ERROR_INVALID_HANDLE ? EBADF : EIO;
}

// How many of the CP949 bytes make whole characters that fit room, a double
// byte character being never cut in two.
std::size_t whole_characters(const char* bytes, std::size_t size, std::size_t room)
{
    if (size <= room) return size;
    std::size_t taken = 0;
    for (;;) {
        const std::size_t width =
            IsDBCSLeadByteEx(korean_code_page, static_cast<BYTE>(bytes[taken])) ? 2 : 1;
        if (taken + width > room) return taken;
        taken += width;
    }
}

// A console shows UTF-16 whatever its code page: the CP949 text goes there
// converted, in one call, and is whole on screen when the call returns.
// Line feeds stay as they are: the console starts a new line at each.
int write_console(HANDLE console, const char* bytes, std::size_t size)
{
    // Every text the game writes fits at once; only a larger write, which a
    // console never gets, goes in pieces.
    wchar_t wide[4096];
    while (size > 0) {
        const std::size_t piece = whole_characters(bytes, size, std::size(wide));
        const int wide_size =
            MultiByteToWideChar(korean_code_page, MB_ERR_INVALID_CHARS, bytes,
                                static_cast<int>(piece), wide, static_cast<int>(std::size(wide)));
        if (wide_size == 0) return EILSEQ;
        for (DWORD shown = 0; shown < static_cast<DWORD>(wide_size);) {
            DWORD written = 0;
            if (WriteConsoleW(console, wide + shown, static_cast<DWORD>(wide_size) - shown,
                              &written, nullptr) == 0) {
                return console_error_reason();
            }
            if (written == 0) return EIO;
            shown += written;
        }
        bytes += piece;
        size -= piece;
    }
    return 0;
}

// Writes all of bytes; 0 or the errno value. To a file or a pipe the bytes
// go as they are, CP949, and in text mode the C runtime sends each line feed
// as carriage return and line feed, and counts what it took from bytes.
int write_all(int fd, const char* bytes, std::size_t size)
{
    if (const HANDLE console = console_of(fd)) return write_console(console, bytes, size);
    while (size > 0) {
        const auto chunk = static_cast<unsigned>(size < largest_transfer ? size : largest_transfer);
        // Whatever failed before, the end of a piped input among them, is
        // no reason for this write to fail.
        SetLastError(ERROR_SUCCESS);
        const int written = _write(fd, bytes, chunk);
        if (written < 0) return write_error_reason();
        // Nothing taken and nothing said: the disk has no room left.
        if (written == 0) return ENOSPC;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

}  // namespace

console_setup open_console()
{
    // Typed at a console, Ctrl+Z then Enter ends the input: the C runtime's
    // text mode takes it so, and turns each Enter into a line feed. Piped or
    // redirected input is read as it is, a 0x1A byte just another byte that
    // is not a number, and the game takes carriage returns for white space.
    _setmode(input_fd, console_of(input_fd) != nullptr ? _O_TEXT : _O_BINARY);
    // Every line feed written to a file or a pipe goes as carriage return
    // and line feed.
    for (const int fd : {output_fd, error_fd})
        _setmode(fd, _O_TEXT);
    // The game's native CP949 for every handle: a file or a pipe takes it as
    // it is, whatever the console's code page, and a console takes each text
    // converted as it is written.
    return {console_of(output_fd) == nullptr, text_encoding::cp949, text_encoding::cp949};
}

void close_console()
{
    const HANDLE input = console_of(input_fd);
    const HANDLE output = console_of(output_fd);
    DWORD processes[2];
    const DWORD sharing =
        GetConsoleProcessList(processes, static_cast<DWORD>(std::size(processes)));
    if (!waits_before_closing(
            sharing, {input != nullptr, output != nullptr, console_of(error_fd) != nullptr})) {
        return;
    }
    // Keys typed ahead during the game must not close the window unseen.
    FlushConsoleInputBuffer(input);
    DWORD shown = 0;
    WriteConsoleW(output, closing_line, static_cast<DWORD>(std::size(closing_line) - 1), &shown,
                  nullptr);
    // The console hands over a line once Enter ends it; a line longer than
    // the buffer comes in pieces, the last with the line end.
    wchar_t typed[64];
    DWORD got = 0;
    while (ReadConsoleW(input, typed, static_cast<DWORD>(std::size(typed)), &got, nullptr) != 0 &&
           got > 0) {
        if (std::wstring_view{typed, got}.find_first_of(L"\r\n") != std::wstring_view::npos) return;
    }
}

// Typed at a console, the C runtime turns carriage return and line feed into
// a line feed, and takes Ctrl+Z as the end of the input.
long read_input(void*, char* bytes, std::size_t size)
{
    const int got = _read(input_fd, bytes,
                          static_cast<unsigned>(size < largest_transfer ? size : largest_transfer));
    return got < 0 ? -static_cast<long>(errno) : got;
}

int write_output(void*, const char* bytes, std::size_t size)
{
    return write_all(output_fd, bytes, size);
}

int write_error(const char* bytes, std::size_t size)
{
    return write_all(error_fd, bytes, size);
}

// The C runtime's 64-bit clock: the time() that msvcrt.dll gives a 32-bit
// program is 32 bits wide and fails after 2038.
std::uint32_t clock_seconds()
{
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(_time64(nullptr)));
}
