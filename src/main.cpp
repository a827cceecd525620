// yagu's entry point: reads the clock, prepares the texts and the console,
// plays one game and turns how it ended into the exit status.
#include <cstring>
#include <string_view>

#include "console/console.h"
#include "game.h"

namespace {

constexpr int exit_finished = 0;
constexpr int exit_unfinished = 1;

text_table texts;

void report_output_failure()
{
    text_buffer message;
    append_text(message, text_of(texts, text::output_failed));
    append_text(message, console_output_error());
    append_text(message, " \n");
    write_error_text(view_of(message));
}

}  // namespace

int main()
{
    // The seed comes from the clock before anything is printed.
    const std::uint32_t seed = clock_seconds();
    if (const int error = encode_texts(console_encoding(), text_source, texts.bytes, texts.end)) {
        text_buffer message;
        append_text(message, text_source[static_cast<std::size_t>(text::conversion_failed)]);
        append_text(message, std::strerror(error));
        append_text(message, "\n");
        write_error_text(view_of(message));
        return exit_unfinished;
    }
    const console con = open_console();
    const game_status status = run_game({con.in, con.out, texts}, seed);
    const bool flushed = flush_console(con);

    if (status == game_status::output_failed || !flushed) {
        report_output_failure();
        return exit_unfinished;
    }
    if (status == game_status::input_ended) {
        write_error_text(text_of(texts, text::input_ended));
        return exit_unfinished;
    }
    return exit_finished;
}
