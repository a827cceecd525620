// yagu's entry point: joins the game to the platform. It reads the clock,
// makes the game's streams over the console, plays one game and turns how
// it ended into the exit status.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "compose.h"
#include "game_flow.h"
#include "platform.h"

namespace {

constexpr int exit_finished = 0;
constexpr int exit_unfinished = 1;

// A notice on standard error, whole in one write.
void report(std::string_view notice)
{
    write_error(notice.data(), notice.size());
}

// A notice and the system's reason after it.
void report_with_reason(std::string_view what, int error, std::string_view end)
{
    char bytes[512];
    text_buffer message{bytes};
    const char* reason = std::strerror(error);
    const std::size_t room = sizeof bytes - what.size() - end.size();
    append_text(message, what);
    append_text(message, {reason, std::min(std::strlen(reason), room)});
    append_text(message, end);
    report({bytes, message.size});
}

// After a prompt the terminal's cursor stands mid-line: a notice that stops
// the game starts a line of its own. Buffered output, a file or a pipe,
// keeps its bytes as they are.
void end_open_line(output_stream& out, const text_table& texts)
{
    if (!out.buffered && out.mid_line) write_text(out, text_of(texts, text_id::notice_line_break));
}

// Sends what is left of the output and turns how the game ended into the
// exit status, with a notice on standard error when it stopped early.
int finish(game_status status, const input_stream& in, output_stream& out, const text_table& texts,
           const text_table& notices)
{
    flush_output(out);
    if (status != game_status::ok) end_open_line(out, texts);

    // A failed output decides, however the game ended: its verdict, or what
    // the player last saw, may be missing.
    if (out.error != 0) {
        report_with_reason(text_of(notices, text_id::output_failed), out.error, " \n");
        return exit_unfinished;
    }
    switch (status) {
        case game_status::ok:
            return exit_finished;
        case game_status::input_ended:
            report(text_of(notices, text_id::input_ended));
            break;
        case game_status::input_failed:
            report_with_reason(text_of(notices, text_id::input_failed), in.error, " \n");
            break;
        case game_status::output_failed:
            break;  // out.error holds its reason
    }
    return exit_unfinished;
}

}  // namespace

int main()
{
    // The seed comes from the clock before anything is printed.
    const std::uint32_t seed = clock_seconds();
    const console_setup console = open_console();
    const text_table& texts = texts_in(console.output_encoding);
    const text_table& notices = texts_in(console.error_encoding);

    // The one game a run plays and its streams.
    char input_block[4096];
    char output_block[16 * 1024];
    input_stream in{read_input, nullptr, input_block};
    output_stream out =
        make_output_stream(write_output, nullptr, output_block, console.output_buffered);
    game_state game{};
    const game_status status = run_game({in, out, texts}, game, seed);
    const int exit_status = finish(status, in, out, texts, notices);
    close_console();
    return exit_status;
}
