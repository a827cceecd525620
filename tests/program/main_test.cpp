// The built game as a player or a script runs it: through pipes, on a
// terminal, with input that cannot be read and output that cannot be written.
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/in_process.h"
#include "support/played.h"
#include "support/process.h"
#include "support/seen.h"

namespace {

using namespace std::chrono_literals;

const std::string program = tested("YAGU_PROGRAM", YAGU_PROGRAM);
const std::vector<std::string> utf8_env = {"LANG=C.UTF-8"};
const std::string input_ended_utf8(input_ended_notice);
const std::string input_ended_cp949 = to_cp949(input_ended_notice);

// Text as a terminal shows it: each line feed comes out as CR LF.
std::string on_terminal(std::string_view text)
{
    return with_cr_lf(text);
}

// The start of the title screen as the terminal shows it.
std::string terminal_title(text_encoding encoding)
{
    return on_terminal(title_frame_line) +
           shown_as(title_name_words, encoding == text_encoding::cp949);
}

// The texts of a pitch as a terminal shows them in UTF-8.
const std::string first_prompt(number_prompt_lines[0]);
const std::string next_pitch_on_terminal = on_terminal(std::string(pitch_prompt) + first_prompt);
const std::string foul_on_terminal = on_terminal(foul_line);
// A prompt the input ended at, its line ended before the notice.
const std::string first_prompt_closed = first_prompt + "\n";

bool ends_with_a_prompt(std::string_view output)
{
    for (const std::string_view prompt : number_prompt_lines) {
        if (output.ends_with(prompt)) return true;
    }
    return false;
}

process_result run_yagu(const std::string& input, std::vector<std::string> env = utf8_env)
{
    process_options options;
    options.input = input;
    options.env = std::move(env);
    return run_process(program, options);
}

TEST(yagu_through_a_pipe, finished_game_exits_0_after_the_verdict)
{
    const std::string input = random_input(7, 3000);
    const process_result run = run_yagu(input);
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_status, exit_finished);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(plays_like_in_process(run, input, text_encoding::utf8));
    EXPECT_TRUE(ends_with_a_verdict(run.out));
}

TEST(yagu_through_a_pipe, arguments_are_ignored)
{
    const std::string input = random_input(8, 3000);
    process_options options;
    options.input = input;
    options.env = utf8_env;
    options.args = {"--help", "-v", "extra"};
    const process_result run = run_process(program, options);
    EXPECT_EQ(run.exit_status, exit_finished);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(plays_like_in_process(run, input, text_encoding::utf8));
}

// An environment and the encoding the game's texts come out in.
struct locale_case {
    std::vector<std::string> env;
    text_encoding encoding;
};

TEST(yagu_through_a_pipe, locale_chooses_the_encoding)
{
    const locale_case cases[] = {
        {{}, text_encoding::cp949},
        {{"LANG=C"}, text_encoding::cp949},
        {{"LANG=ko_KR.EUC-KR"}, text_encoding::cp949},
        {{"LANG=ko_KR.CP949"}, text_encoding::cp949},
        {{"LANG=C.UTF-8"}, text_encoding::utf8},
        // Not installed here, and still UTF-8.
        {{"LC_ALL=ko_KR.UTF-8"}, text_encoding::utf8},
        {{"LC_CTYPE=ko_KR.utf8", "LANG=C"}, text_encoding::utf8},
        {{"LC_ALL=C", "LANG=C.UTF-8"}, text_encoding::cp949},
        {{"LC_ALL=", "LC_CTYPE=", "LANG=C.UTF-8"}, text_encoding::utf8},
        // A bare codeset, as a macOS terminal forwards over ssh.
        {{"LC_CTYPE=UTF-8"}, text_encoding::utf8},
        {{"LANG=en_US.ISO-8859-1"}, text_encoding::cp949},
        {{"LANG=ko_KR"}, text_encoding::cp949},
    };
    const std::string input = "1 2 3\n";
    for (const locale_case& c : cases) {
        SCOPED_TRACE(c.env.empty() ? "(nothing set)" : c.env.front());
        const process_result run = run_yagu(input, c.env);
        EXPECT_EQ(run.exit_status, exit_unfinished);
        EXPECT_EQ(run.err,
                  c.encoding == text_encoding::utf8 ? input_ended_utf8 : input_ended_cp949);
        EXPECT_TRUE(plays_like_in_process(run, input, c.encoding));
    }
}

TEST(yagu_through_a_pipe, input_ending_early_exits_1_with_a_notice)
{
    for (const std::string input : {"", "1 2", "1 2 3\n4", "1 2 3\nabc"}) {
        SCOPED_TRACE(input);
        const process_result run = run_yagu(input);
        EXPECT_FALSE(run.timed_out);
        EXPECT_EQ(run.exit_status, exit_unfinished);
        EXPECT_EQ(run.err, input_ended_utf8);
        // All that was shown before the end is still written out.
        EXPECT_TRUE(ends_with_a_prompt(run.out)) << last_characters(run.out, 100);
        EXPECT_TRUE(plays_like_in_process(run, input, text_encoding::utf8));
    }
}

// To a pipe, output waits in a block buffer until it fills or the game ends;
// waiting for input does not send it.
TEST(yagu_through_a_pipe, output_is_sent_in_blocks_not_before_each_read)
{
    process_options options;
    options.input = "1 2 ";
    options.env = utf8_env;
    options.hold_input = 1500ms;
    const process_result run = run_process(program, options);
    EXPECT_EQ(run.shown_before_input_ended, 0u) << run.out.substr(0, run.shown_before_input_ended);
    EXPECT_EQ(run.exit_status, exit_unfinished);
    EXPECT_TRUE(run.out.ends_with(number_prompt_lines[2]));
    EXPECT_TRUE(plays_like_in_process(run, options.input, text_encoding::utf8));
}

TEST(yagu_output_errors, full_disk_exits_1_with_the_reason)
{
    for (const std::string& input : {std::string(), random_input(9, 3000)}) {
        process_options options;
        options.input = input;
        options.env = utf8_env;
        options.stdout_path = "/dev/full";
        const process_result run = run_process(program, options);
        EXPECT_EQ(run.exit_status, exit_unfinished);
        EXPECT_EQ(run.err, std::string(output_failed_notice) + "No space left on device \n");
    }
}

TEST(yagu_output_errors, closed_pipe_with_sigpipe_ignored_exits_1)
{
    process_options options;
    options.input = random_input(10, 3000);
    options.env = utf8_env;
    options.ignore_sigpipe = true;
    options.close_stdout_early = true;
    const process_result run = run_process(program, options);
    EXPECT_EQ(run.exit_status, exit_unfinished);
    EXPECT_EQ(run.err, std::string(output_failed_notice) + "Broken pipe \n");
}

// A parent may hand the game non-blocking outputs, and whoever reads them
// may fall behind: the game waits until a pipe takes more, and every byte
// arrives. The pipe holds far less than a whole game's output; standard
// error's is full before the notice goes out.
TEST(yagu_output_errors, non_blocking_output_found_full_loses_nothing)
{
    struct full_case {
        const char* name;
        std::string input;
        bool error_pipe_full;
        int exit_status;
        std::string err;
    };
    const full_case cases[] = {
        {"a whole game", random_input(12, 3000), false, exit_finished, ""},
        {"the notice", "1 2 3\n", true, exit_unfinished, input_ended_utf8},
    };
    for (const full_case& c : cases) {
        SCOPED_TRACE(c.name);
        process_options options;
        options.input = c.input;
        options.env = utf8_env;
        options.nonblocking_output = true;
        options.error_pipe_full = c.error_pipe_full;
        options.output_delay = 1s;  // nothing of either output read before
        const process_result run = run_process(program, options);
        EXPECT_EQ(run.exit_status, c.exit_status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(plays_like_in_process(run, c.input, text_encoding::utf8));
    }
}

// On a terminal each prompt must be on screen before the game waits for the
// number: the test types nothing until it has seen the prompt.
TEST(yagu_on_a_terminal, every_prompt_shows_before_its_read)
{
    pty_session game = start_on_pty(program, utf8_env);
    // The header's empty line, then the first pitch.
    ASSERT_TRUE(wait_for_ending(game, on_terminal("\n\n") + next_pitch_on_terminal, 10s))
        << game.seen;
    EXPECT_TRUE(game.seen.starts_with(on_terminal(title_frame_line)));

    for (int pitch = 0; pitch < 3; ++pitch) {
        SCOPED_TRACE(pitch);
        type_on_pty(game, "7\n");
        ASSERT_TRUE(wait_for_ending(game, number_prompt_lines[1], 10s)) << game.seen;
        type_on_pty(game, "7\n");
        ASSERT_TRUE(wait_for_ending(game, number_prompt_lines[2], 10s)) << game.seen;
        type_on_pty(game, "7\n");
        // Sevens never match: a foul, then the whole board, then the next pitch.
        ASSERT_TRUE(wait_for_ending(game, next_pitch_on_terminal, 10s)) << game.seen;
    }
    // Three numbers on one line: the other two prompts show without waiting.
    type_on_pty(game, "7 7 7\n");
    ASSERT_TRUE(wait_for_ending(game, next_pitch_on_terminal, 10s)) << game.seen;
    EXPECT_EQ(count_of(game.seen, foul_on_terminal), 4u);
    EXPECT_NE(game.seen.find(first_prompt + "7 7 7\r\n" + std::string(number_prompt_lines[1]) +
                             std::string(number_prompt_lines[2]) + foul_on_terminal),
              std::string::npos);

    // End of input typed at the terminal ends the game; the notice starts a
    // line of its own instead of following the prompt.
    type_on_pty(game, "\x04");
    EXPECT_EQ(finish_pty(game, 10s), exit_unfinished);
    EXPECT_TRUE(game.seen.ends_with(on_terminal(first_prompt_closed + input_ended_utf8)))
        << game.seen;
}

// A locale that names no codeset gets UTF-8 on a terminal, where nearly
// every terminal is UTF-8; one that names a codeset is taken at its word.
TEST(yagu_on_a_terminal, locale_and_terminal_choose_the_encoding)
{
    const locale_case cases[] = {
        {{}, text_encoding::utf8},
        {{"LANG=C"}, text_encoding::utf8},
        {{"LC_ALL=POSIX"}, text_encoding::utf8},
        {{"LANG=ko_KR"}, text_encoding::utf8},
        {{"LC_CTYPE=UTF-8"}, text_encoding::utf8},
        {{"LANG=C.UTF-8"}, text_encoding::utf8},
        {{"LANG=ko_KR.EUC-KR"}, text_encoding::cp949},
        {{"LC_ALL=ko_KR.CP949", "LANG=C.UTF-8"}, text_encoding::cp949},
    };
    for (const locale_case& c : cases) {
        SCOPED_TRACE(c.env.empty() ? "(nothing set)" : c.env.front());
        pty_session game = start_on_pty(program, c.env);
        const bool cp949 = c.encoding == text_encoding::cp949;
        const std::string prompt = shown_as(first_prompt, cp949);
        ASSERT_TRUE(wait_for_ending(game, prompt, 10s)) << game.seen;
        EXPECT_TRUE(game.seen.starts_with(terminal_title(c.encoding))) << game.seen.substr(0, 200);
        type_on_pty(game, "\x04");
        EXPECT_EQ(finish_pty(game, 10s), exit_unfinished);
        EXPECT_TRUE(
            game.seen.ends_with(on_terminal(prompt + "\n" + shown_as(input_ended_notice, cp949))))
            << last_characters(game.seen);
    }
}

// What the terminal decides is made on standard output: input from a pipe
// still gets every prompt on screen before the read that follows it.
TEST(yagu_on_a_terminal, output_alone_on_a_terminal_shows_each_prompt_before_its_read)
{
    pty_session game = start_on_pty(program, utf8_env, {.role = pty_role::output_only});
    ASSERT_TRUE(wait_for_ending(game, first_prompt, 10s)) << game.seen;
    for (const std::string_view prompt : {number_prompt_lines[1], number_prompt_lines[2]}) {
        game.typed_at = game.seen.size();
        ASSERT_EQ(write(game.input_fd, "7\n", 2), 2);
        ASSERT_TRUE(wait_for_ending(game, prompt, 10s)) << game.seen;
    }
    game.typed_at = game.seen.size();
    ASSERT_EQ(write(game.input_fd, "7\n", 2), 2);
    ASSERT_TRUE(wait_for_ending(game, first_prompt, 10s)) << game.seen;
    EXPECT_EQ(count_of(game.seen, foul_on_terminal), 1u);
    close(game.input_fd);
    game.input_fd = -1;
    EXPECT_EQ(finish_pty(game, 10s), exit_unfinished);
    EXPECT_TRUE(game.seen.ends_with(on_terminal(first_prompt_closed + input_ended_utf8)))
        << game.seen;
}

// Typed at a terminal but written to a pipe: the output waits in its block
// while the game waits for the player, and it keeps its bytes (no line break
// before the notice, which goes to the pipe too).
TEST(yagu_on_a_terminal, input_alone_on_a_terminal_leaves_output_in_blocks)
{
    pty_session game = start_on_pty(program, utf8_env, {.role = pty_role::input_only});
    type_on_pty(game, "7 7 7\n7\n");
    std::this_thread::sleep_for(500ms);
    pollfd waiting{game.output_fd, POLLIN, 0};
    EXPECT_EQ(poll(&waiting, 1, 0), 0) << "output reached the pipe before the game ended";
    type_on_pty(game, "\x04");
    const std::string output = read_output_pipe(game, 10s);
    EXPECT_EQ(finish_pty(game, 10s), exit_unfinished);
    EXPECT_TRUE(output.starts_with(title_frame_line));
    EXPECT_EQ(count_of(output, foul_line), 1u);
    EXPECT_TRUE(output.ends_with(std::string(number_prompt_lines[1]) + input_ended_utf8)) << output;
}

// Reads until the terminal shows this many fouls in all and the next
// pitch's prompt after them.
bool shows_fouls(pty_session& game, std::size_t fouls, std::chrono::milliseconds limit)
{
    const std::string& next_pitch = next_pitch_on_terminal;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (count_of(game.seen, foul_on_terminal) < fouls || !game.seen.ends_with(next_pitch)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        game.typed_at = game.seen.size();
        if (left.count() <= 0 || !wait_for_ending(game, next_pitch, left)) return false;
    }
    return count_of(game.seen, foul_on_terminal) == fouls;
}

// On a terminal fds 0, 1 and 2 share one open file: a parent that leaves
// standard input non-blocking leaves the output so too. When the terminal
// stops taking output for a while, by Ctrl+S or because nobody reads it,
// the game waits and goes on, and nothing it wrote is lost.
TEST(yagu_on_a_terminal, non_blocking_terminal_that_stops_taking_output_loses_nothing)
{
    struct stop_case {
        const char* name;
        std::string stop;     // typed first
        std::string pitches;  // typed next, then nothing read for a second
        std::string resume;   // typed last
        std::size_t fouls;
    };
    std::string many_pitches;
    for (int i = 0; i < 300; ++i)
        many_pitches += "7 7 7\n";
    const stop_case cases[] = {
        {"Ctrl+S, a pitch, Ctrl+Q", "\x13", "7 7 7\n", "\x11", 1},
        {"300 pitches, none of their output read", "", many_pitches, "", 300},
    };
    for (const stop_case& c : cases) {
        SCOPED_TRACE(c.name);
        pty_session game = start_on_pty(program, utf8_env, {.nonblocking = true});
        ASSERT_TRUE(wait_for_ending(game, first_prompt, 10s)) << game.seen;
        if (!c.stop.empty()) type_on_pty(game, c.stop);
        type_on_pty(game, c.pitches);
        std::this_thread::sleep_for(1s);
        if (!c.resume.empty()) type_on_pty(game, c.resume);
        EXPECT_TRUE(shows_fouls(game, c.fouls, 20s))
            << count_of(game.seen, foul_on_terminal) << " fouls shown, ending:\n"
            << last_characters(game.seen, 300);
        type_on_pty(game, "\x04");
        EXPECT_EQ(finish_pty(game, 10s), exit_unfinished);
        EXPECT_TRUE(game.seen.ends_with(on_terminal(first_prompt_closed + input_ended_utf8)))
            << last_characters(game.seen, 300);
    }
}

// With no locale each stream takes its encoding from its own terminal test:
// UTF-8 where it is the terminal, CP949 where it is a pipe, whichever of
// the three streams the terminal is.
TEST(yagu_on_a_terminal, with_no_locale_each_stream_follows_its_own_terminal)
{
    struct split_case {
        const char* name;
        pty_role role;
        bool input_on_terminal;
        bool output_on_terminal;
        bool error_on_terminal;
    };
    const split_case cases[] = {
        {"yagu < file", pty_role::output_only, false, true, true},
        {"yagu 2>&1 | cat", pty_role::input_only, true, false, false},
        {"yagu | cat", pty_role::all_but_output, true, false, true},
        {"yagu 2> file", pty_role::all_but_error, true, true, false},
    };
    for (const split_case& c : cases) {
        SCOPED_TRACE(c.name);
        pty_session game = start_on_pty(program, {}, {.role = c.role});
        // The input ends at the first prompt.
        if (c.input_on_terminal) {
            type_on_pty(game, "\x04");
        } else {
            close(game.input_fd);
            game.input_fd = -1;
        }
        const std::string piped =
            c.output_on_terminal ? read_error_pipe(game, 10s) : read_output_pipe(game, 10s);
        EXPECT_EQ(finish_pty(game, 10s), exit_unfinished);

        // No locale: UTF-8 on the terminal, with its CR LF; CP949 off it.
        const auto shown = [](std::string_view text, bool terminal) {
            const std::string encoded = shown_as(text, !terminal);
            return terminal ? on_terminal(encoded) : encoded;
        };
        const std::string& output = c.output_on_terminal ? game.seen : piped;
        const std::string& error = c.error_on_terminal ? game.seen : piped;
        EXPECT_TRUE(output.starts_with(shown(
            std::string(title_frame_line) + std::string(title_name_words), c.output_on_terminal)))
            << output.substr(0, 200);
        // A prompt left open on the terminal gets its line ended first.
        const std::string last_prompt =
            shown(c.output_on_terminal ? first_prompt_closed : first_prompt, c.output_on_terminal);
        const std::string notice = shown(input_ended_notice, c.error_on_terminal);
        if (c.output_on_terminal == c.error_on_terminal) {
            EXPECT_TRUE(output.ends_with(last_prompt + notice)) << last_characters(output);
        } else {
            EXPECT_TRUE(output.ends_with(last_prompt)) << last_characters(output);
            EXPECT_EQ(error, notice);
        }
    }
}

// A sanitized build wants its runtime first among the libraries; a preloaded
// one comes before it, which is harmless here.
const std::string preload_beside_a_sanitizer = "ASAN_OPTIONS=verify_asan_link_order=0";

// A static program loads no shared object, so none can be preloaded into
// it: its tests name no folder of preloads.
const std::string preload_dir = tested("YAGU_PRELOAD_DIR", YAGU_PRELOAD_DIR);
const bool preloads_reach_the_program = !preload_dir.empty();
const std::string preload_write_log = preload_dir + "/libyagu_preload_write_log.so";
const std::string preload_short_write = preload_dir + "/libyagu_preload_short_write.so";
const std::string preload_interrupted_read = preload_dir + "/libyagu_preload_interrupted_read.so";
const std::string preload_interrupted_write = preload_dir + "/libyagu_preload_interrupted_write.so";
const std::string preload_set_clock = preload_dir + "/libyagu_preload_set_clock.so";
constexpr const char* no_preload_in_a_static_program = "a static program takes no preload";

// The built game with a shared object preloaded, in UTF-8.
process_result run_preloaded(const std::string& preload, const std::string& input,
                             std::vector<std::string> settings = {})
{
    process_options options;
    options.input = input;
    options.env = {"LANG=C.UTF-8", std::string("LD_PRELOAD=") + preload,
                   preload_beside_a_sanitizer};
    options.env.insert(options.env.end(), settings.begin(), settings.end());
    options.limit = std::chrono::seconds(20);
    return run_process(program, options);
}

// How the built game split its output into writes, from the preloaded log.
std::vector<std::string> logged_writes(const std::string& path)
{
    const std::string log = read_file(path);
    std::vector<std::string> writes;
    for (std::size_t at = 0; at + 4 <= log.size();) {
        std::uint32_t size = 0;
        std::memcpy(&size, log.data() + at, sizeof size);
        writes.push_back(log.substr(at + 4, size));
        at += 4 + size;
    }
    return writes;
}

// A text that reached the terminal in pieces would be torn by whatever the
// terminal shows between them; each text must be exactly one write.
TEST(yagu_on_a_terminal, every_text_is_one_write)
{
    if (!preloads_reach_the_program) GTEST_SKIP() << no_preload_in_a_static_program;
    const std::string log = testing::TempDir() + "yagu-writes-" + std::to_string(getpid());
    std::remove(log.c_str());
    pty_session game = start_on_pty(program, {"LANG=C.UTF-8", "LD_PRELOAD=" + preload_write_log,
                                              "YAGU_WRITE_LOG=" + log, preload_beside_a_sanitizer});
    ASSERT_TRUE(wait_for_ending(game, first_prompt, 10s)) << game.seen;
    type_on_pty(game, "7 7 7\n");
    ASSERT_TRUE(wait_for_ending(game, first_prompt, 10s)) << game.seen;
    type_on_pty(game, "x\n");
    ASSERT_TRUE(wait_for_ending(game, first_prompt, 10s)) << game.seen;
    type_on_pty(game, "\x04");
    EXPECT_EQ(finish_pty(game, 10s), exit_unfinished);

    const std::vector<std::string> writes = logged_writes(log);
    std::remove(log.c_str());
    // The title screen as the golden transcripts have it, all before the
    // first half-inning's header.
    const std::string tour = read_file(std::string(YAGU_GOLDEN_DIR) + "/tour.utf8.out");
    const std::string title = tour.substr(0, tour.find("1회 초"));
    ASSERT_GE(writes.size(), 12u);
    EXPECT_EQ(writes[0], title) << "the whole title screen";
    // The header, then each text of a pitch of fouls on its own.
    EXPECT_TRUE(writes[1] == first_header_attack || writes[1] == first_header_defend) << writes[1];
    const std::vector<std::string_view> pitch = {pitch_prompt, number_prompt_lines[0],
                                                 number_prompt_lines[1], number_prompt_lines[2],
                                                 foul_line};
    for (std::size_t i = 0; i < pitch.size(); ++i)
        EXPECT_EQ(writes[2 + i], pitch[i]) << 2 + i;
    // The whole board, then the next pitch, the junk and its notice.
    EXPECT_TRUE(writes[7].starts_with("\n1회 초 \n*****")) << writes[7];
    EXPECT_TRUE(writes[7].ends_with("    b s o \n    0 1 0 \n\n")) << writes[7];
    EXPECT_EQ(writes[8], pitch[0]);
    EXPECT_EQ(writes[9], pitch[1]);
    EXPECT_EQ(writes[10], not_a_number_notice);
    EXPECT_EQ(writes[11], pitch[1]);
    EXPECT_EQ(writes.back(), "\n") << "the line the last prompt left open";
}

// A pipe or a terminal may take fewer bytes than a write offers: the game
// sends the rest after them, and what arrives is exactly its output.
TEST(yagu_output_errors, short_writes_lose_and_repeat_nothing)
{
    if (!preloads_reach_the_program) GTEST_SKIP() << no_preload_in_a_static_program;
    struct short_case {
        const char* name;
        const char* cap;
        std::string input;
        int exit_status;
        std::string err;
    };
    const short_case cases[] = {
        {"a whole game, 1000 bytes a write", "1000", random_input(13, 3000), exit_finished, ""},
        {"the notice too, 7 bytes a write", "7", "1 2 3\n", exit_unfinished, input_ended_utf8},
    };
    for (const short_case& c : cases) {
        SCOPED_TRACE(c.name);
        const process_result run =
            run_preloaded(preload_short_write, c.input, {std::string("YAGU_WRITE_CAP=") + c.cap});
        EXPECT_EQ(run.exit_status, c.exit_status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(plays_like_in_process(run, c.input, text_encoding::utf8));
    }
}

// An output that takes nothing of a write, and says no more, takes nothing
// the next time either: the game gives up with a full disk's reason, on the
// first text it sends as on the last, instead of asking again forever.
TEST(yagu_output_errors, output_that_takes_nothing_is_a_full_disk)
{
    if (!preloads_reach_the_program) GTEST_SKIP() << no_preload_in_a_static_program;
    for (const std::string& input : {std::string(), random_input(15, 3000)}) {
        SCOPED_TRACE(input.size());
        const process_result run = run_preloaded(preload_short_write, input, {"YAGU_WRITE_CAP=0"});
        ASSERT_FALSE(run.timed_out) << "the game kept asking the output to take its text";
        EXPECT_EQ(run.exit_status, exit_unfinished);
        EXPECT_EQ(run.err, std::string(output_failed_notice) + "No space left on device \n");
        EXPECT_EQ(run.out, "");
    }
}

// A pitch then the end of the input, and a whole game, played with the
// preloaded interruption: each ends as it would have without it, losing and
// repeating nothing, its notice on standard error too.
void plays_on_through_interruptions(const std::string& preload, std::uint32_t game_seed)
{
    struct interrupted_case {
        const char* name;
        std::string input;
        int exit_status;
        std::string err;
    };
    const interrupted_case cases[] = {
        {"a pitch, then the end", "1 2 3\n", exit_unfinished, input_ended_utf8},
        {"a whole game", random_input(game_seed, 3000), exit_finished, ""},
    };
    for (const interrupted_case& c : cases) {
        SCOPED_TRACE(c.name);
        const process_result run = run_preloaded(preload, c.input);
        EXPECT_EQ(run.exit_status, c.exit_status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(plays_like_in_process(run, c.input, text_encoding::utf8));
    }
}

// A signal with a handler may cut into a write as into a read, before the
// output took anything: that is no failure of the output, and the game
// writes on, losing and repeating nothing; its notice on standard error
// too.
TEST(yagu_output_errors, a_write_interrupted_by_a_signal_writes_on)
{
    if (!preloads_reach_the_program) GTEST_SKIP() << no_preload_in_a_static_program;
    plays_on_through_interruptions(preload_interrupted_write, 18);
}

// The CP949 texts are built into the program: it plays them with the
// system's conversion modules out of reach, and in UTF-8 alike.
TEST(yagu_start_up, cp949_needs_no_conversion_modules)
{
    for (const char* locale : {"LANG=C", "LANG=C.UTF-8"}) {
        SCOPED_TRACE(locale);
        process_options options;
        options.input = random_input(11, 3000);
        options.env = {locale, "GCONV_PATH=/nonexistent", "LOCPATH=/nonexistent"};
        const process_result run = run_process(program, options);
        EXPECT_EQ(run.exit_status, exit_finished);
        EXPECT_EQ(run.err, "");
        const text_encoding encoding =
            locale == std::string_view("LANG=C") ? text_encoding::cp949 : text_encoding::utf8;
        EXPECT_TRUE(plays_like_in_process(run, options.input, encoding));
    }
}

// The seed is the clock's seconds cut to 32 bits in any year: on a 32-bit
// machine too, where the C library's time() of old fails from 2038 on.
TEST(yagu_start_up, seed_is_the_clocks_seconds_past_2038_2106_and_in_9999)
{
    if (!preloads_reach_the_program) GTEST_SKIP() << no_preload_in_a_static_program;
    struct clock_case {
        const char* when;
        const char* seconds;
        std::uint32_t seed;
    };
    const clock_case cases[] = {
        {"2038-01-19 03:14:08 UTC", "2147483648", 2147483648u},
        {"2106-02-07 06:28:16 UTC, where the seed wraps", "4294967296", 0u},
        {"9999-12-31 23:59:59 UTC", "253402300799", 4294197631u},
    };
    const std::string input = random_input(17, 3000);
    for (const clock_case& c : cases) {
        SCOPED_TRACE(c.when);
        process_result run =
            run_preloaded(preload_set_clock, input, {std::string("YAGU_CLOCK=") + c.seconds});
        EXPECT_EQ(run.exit_status, exit_finished);
        EXPECT_EQ(run.err, "");
        // The clock told that one second all through the run.
        run.clock_before = c.seed;
        run.clock_after = c.seed;
        EXPECT_TRUE(plays_like_in_process(run, input, text_encoding::utf8));
    }
}

// Input that cannot be read is not input that ended: the notice says so,
// with the system's reason.
TEST(yagu_input_errors, unreadable_input_exits_1_with_the_reason)
{
    process_options directory;
    directory.stdin_path = "/";
    process_options closed;
    closed.close_stdin = true;
    struct unreadable_case {
        const char* name;
        process_options options;
        const char* reason;
    };
    const unreadable_case cases[] = {
        {"a directory", directory, "Is a directory"},
        {"a closed descriptor", closed, "Bad file descriptor"},
    };
    for (const unreadable_case& c : cases) {
        SCOPED_TRACE(c.name);
        process_options options = c.options;
        options.env = utf8_env;
        const process_result run = run_process(program, options);
        EXPECT_EQ(run.exit_status, exit_unfinished);
        EXPECT_EQ(run.err, std::string(input_failed_notice) + c.reason + " \n");
        EXPECT_TRUE(run.out.ends_with(first_prompt));
    }
}

// Whether the process is blocked reading its standard input, as Linux tells
// in /proc: system call 0 (read) on descriptor 0.
bool waits_in_read_of_input(pid_t pid, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
        std::string number, fd;
        if (call >> number >> fd && number == "0" && fd == "0x0") return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

TEST(yagu_input_errors, a_terminal_that_hangs_up_is_an_input_error)
{
    pty_session game = start_on_pty(program, utf8_env, {.role = pty_role::input_only});
    ASSERT_TRUE(waits_in_read_of_input(game.pid, 10s));
    close(game.fd);  // the terminal goes away under the waiting game
    game.fd = -1;
    const std::string output = read_output_pipe(game, 10s);
    EXPECT_EQ(finish_pty(game, 10s), exit_unfinished);
    EXPECT_TRUE(
        output.ends_with(first_prompt + std::string(input_failed_notice) + "Input/output error \n"))
        << last_characters(output);
}

// A signal with a handler (a resized terminal, a job stopped and continued)
// may cut into the game's wait for input: that is no failure of the input,
// and the game reads on as if nothing had happened.
TEST(yagu_input_errors, a_read_interrupted_by_a_signal_reads_on)
{
    if (!preloads_reach_the_program) GTEST_SKIP() << no_preload_in_a_static_program;
    plays_on_through_interruptions(preload_interrupted_read, 16);
}

// A parent may hand the game a non-blocking input: the game waits for what
// comes rather than taking "nothing yet" for the end.
TEST(yagu_input_errors, non_blocking_input_is_waited_for)
{
    process_options options;
    options.input = "1 2 3\n";
    options.env = utf8_env;
    options.nonblocking_input = true;
    options.input_delay = 500ms;
    const process_result run = run_process(program, options);
    EXPECT_EQ(run.exit_status, exit_unfinished);
    EXPECT_EQ(run.err, input_ended_utf8);
    EXPECT_TRUE(plays_like_in_process(run, options.input, text_encoding::utf8));
    EXPECT_EQ(count_of(run.out, pitch_prompt), 2u);
}

// Waiting for a non-blocking stream to be ready costs no CPU: the game
// sleeps until it is, rather than asking again and again. The figure is the
// child's own CPU time, whatever the wall clock did.
TEST(yagu_cpu_time, waiting_for_a_non_blocking_stream_costs_none)
{
    if (under_memcheck()) GTEST_SKIP() << "memcheck's CPU time is its own, not the game's";
    process_options input_late;
    input_late.input = "1 2 3\n";
    input_late.nonblocking_input = true;
    input_late.input_delay = 1s;
    process_options output_read_late;
    output_read_late.input = random_input(14, 3000);
    output_read_late.nonblocking_output = true;
    output_read_late.output_delay = 1s;
    struct waiting_case {
        const char* name;
        process_options options;
        int exit_status;
    };
    const waiting_case cases[] = {
        {"input sent a second late", input_late, exit_unfinished},
        {"output read a second late", output_read_late, exit_finished},
    };
    for (const waiting_case& c : cases) {
        SCOPED_TRACE(c.name);
        process_options options = c.options;
        options.env = utf8_env;
        const process_result run = run_process(program, options);
        EXPECT_EQ(run.exit_status, c.exit_status);
        EXPECT_TRUE(plays_like_in_process(run, options.input, text_encoding::utf8));
        EXPECT_LT(run.cpu_time, 200ms) << run.cpu_time.count() << " µs of CPU";
    }
}

}  // namespace
