// yagu's entry point: reads the clock, prepares the texts and the console,
// plays one game and turns how it ended into the exit status.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "console/console.h"
#include "game.h"

namespace {

constexpr int exit_finished = 0;
constexpr int exit_unfinished = 1;

constinit text_table texts{};
char text_storage[text_storage_size];

// A text and the system's reason after it, on standard error.
void report_with_reason(std::string_view what, int error, std::string_view end)
{
    char bytes[512];
    text_buffer message{bytes};
    const char* reason = std::strerror(error);
    const std::size_t room = sizeof bytes - what.size() - end.size();
    append_text(message, what);
    append_text(message, {reason, std::min(std::strlen(reason), room)});
    append_text(message, end);
    write_error_text({bytes, message.size});
}

}  // namespace

int main()
{
    // The seed comes from the clock before anything is printed.
    const std::uint32_t seed = clock_seconds();
    if (const int error = load_texts(console_encoding(), texts, text_storage)) {
        report_with_reason(source_of(text::conversion_failed), error, "\n");
        return exit_unfinished;
    }
    const console con = open_console();
    const game_status status = run_game({con.in, con.out, texts}, seed);
    // After a prompt the terminal's cursor stands mid-line: a notice that
    // stops the game starts a line of its own.
    const bool written =
        flush_output(con.out) && (status == game_status::ok || end_open_line(con.out, texts));

    if (status == game_status::output_failed || !written) {
        report_with_reason(text_of(texts, text::output_failed), con.out.error, " \n");
        return exit_unfinished;
    }
    if (status == game_status::ok) return exit_finished;
    if (status == game_status::input_failed) {
        report_with_reason(text_of(texts, text::input_failed), con.in.error, " \n");
    } else {
        write_error_text(text_of(texts, text::input_ended));
    }
    return exit_unfinished;
}
