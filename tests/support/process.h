// Running the built yagu as a separate process, through pipes or a
// pseudo-terminal, with a time limit so that a hanging game fails the test.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct process_options {
    std::string input;                        // sent to standard input, then closed
    std::string stdin_path;                   // when set, standard input is this file instead
    std::vector<std::string> env;             // the whole environment, "NAME=value"
    std::vector<std::string> args;            // after the program's name
    std::string stdout_path;                  // when set, standard output goes to this file
    bool ignore_sigpipe = false;              // start with SIGPIPE ignored
    bool close_stdout_early = false;          // close the read end of the output pipe at once
    std::chrono::milliseconds hold_input{0};  // keep standard input open this long after it is sent
    std::chrono::milliseconds input_delay{0};  // send nothing before this much time has passed
    bool nonblocking_input = false;            // the game's standard input is left O_NONBLOCK
    bool nonblocking_output = false;           // and so are its standard output and error
    bool error_pipe_full = false;  // standard error's pipe starts full (the filler is not in err)
    std::chrono::milliseconds output_delay{0};  // read neither output before this much time
    bool close_stdin = false;                   // start with standard input closed
    std::chrono::seconds limit{60};
};

struct process_result {
    int exit_status = -1;  // -1 when killed by a signal or the time limit
    bool timed_out = false;
    std::string out;
    std::string err;
    std::uint32_t clock_before = 0;  // whole seconds around the run, for the seed
    std::uint32_t clock_after = 0;
    // The child's peak resident memory in KiB. It includes what the test
    // process had resident when it forked, so compare runs from one test.
    long peak_rss_kib = 0;
    // The child's own CPU time, user and system: what it spent, however long
    // it waited.
    std::chrono::microseconds cpu_time{0};
    std::size_t shown_before_input_ended = 0;  // bytes of standard output by then
};

process_result run_process(const std::string& program, const process_options& options);

// A tool such as file, gzip or dpkg-deb run with these arguments, in the C
// locale and nothing else, so that what it prints does not depend on the
// machine's settings.
process_result run_tool(const std::string& tool, const std::vector<std::string>& args);

// The value of this test program's environment variable, or "" when unset.
std::string environment(const char* name);

// What a driver tests: the build whose tests start it names its program,
// emulator, preloads and tree in the environment (YAGU_PROGRAM, ...); where
// the variable is unset, the driver tests the build that built it, own.
std::string tested(const char* name, const char* own = "");

// Whether the programs started here run under valgrind's memcheck, whose
// memory and CPU time are its own and not the game's.
bool under_memcheck();

// A program on a pseudo-terminal, as a player at a terminal sees it.
struct pty_session {
    pid_t pid = -1;
    int fd = -1;
    std::string seen;          // everything the terminal has shown so far
    std::size_t typed_at = 0;  // how much had been shown when the test last typed
    int input_fd = -1;         // standard input, when it is a pipe instead
    int output_fd = -1;        // standard output (and error, for input_only), when a pipe
    int error_fd = -1;         // standard error alone, when it is a pipe (all_but_error)
};

// Which of the standard streams are the terminal; the others are pipes.
enum class pty_role : std::uint8_t {
    whole_console,   // all three
    output_only,     // output and error; input a pipe the test writes to input_fd
    input_only,      // input; output and error one pipe the test reads from output_fd
    all_but_output,  // input and error; output a pipe (output_fd), as in "yagu | less"
    all_but_error,   // input and output; error a pipe (error_fd), as in "yagu 2> log"
};

struct pty_options {
    pty_role role = pty_role::whole_console;
    // The terminal's open file, which its standard streams share, is left
    // O_NONBLOCK, as a parent that made its own input non-blocking leaves it.
    bool nonblocking = false;
};

pty_session start_on_pty(const std::string& program, const std::vector<std::string>& env,
                         pty_options options = {});
// Reads what the program wrote to its output or error pipe until it closes
// or the limit passes.
std::string read_output_pipe(pty_session& session, std::chrono::milliseconds limit);
std::string read_error_pipe(pty_session& session, std::chrono::milliseconds limit);
// Reads until the screen ends with text, counting only what came after the
// test last typed; false on timeout or end.
bool wait_for_ending(pty_session& session, std::string_view text, std::chrono::milliseconds limit);
void type_on_pty(pty_session& session, std::string_view keys);
// Waits for the program to exit; its exit status, or -1.
int finish_pty(pty_session& session, std::chrono::seconds limit);
