// Running the built yagu as a separate process.
#include "support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

using clock_type = std::chrono::steady_clock;

// Starts programs as child processes, over pipes or on a pseudo-terminal, and collects what they
// write, how they exit and what they use. Both ways end in exec_child, which may put valgrind or
// an emulator in front of the program. run_process does everything in one call, while a terminal
// session is started, then typed to and waited on, and at last ended with finish_pty, which reaps
// the child. Deadlines bound the waiting, and a child still running at its deadline is killed. The
// parent closes its copies of the child's pipe ends, since an end of file arrives only when no
// writer is left.
std::vector<char*> pointers_to(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    // execve finds the end of its lists by this null. The other pointers lead into the caller's
    // strings, which must stay alive and unchanged until then.
    pointers.push_back(nullptr);
    return pointers;
}

// With YAGU_TEST_VALGRIND naming valgrind, every program started here runs
// under memcheck. Its report goes to a file named by the child's pid and is
// kept, and shown, only when memcheck found an error or a definite leak.
constexpr int memcheck_failed = 99;

const char* valgrind_path()
{
    const char* path = std::getenv("YAGU_TEST_VALGRIND");
    // An empty variable counts as unset.
    return path != nullptr && *path != '\0' ? path : nullptr;
}

// The child calls this with its own pid before execve, the parent with the pid that fork gave it;
// execve keeps the pid, so both name the same file.
std::string memcheck_report_path(pid_t pid)
{
    return (std::filesystem::temp_directory_path() /
            ("yagu-memcheck-" + std::to_string(pid) + ".log"))
        .string();
}

// Adds memcheck's report to what the run said on standard error, or drops it.
void settle_memcheck(pid_t pid, int exit_status, std::string& said)
{
    if (valgrind_path() == nullptr) return;
    const std::string path = memcheck_report_path(pid);
    if (exit_status == memcheck_failed) {
        std::ifstream report(path);
        said += "\n--- memcheck (" + path + "):\n";
        said.append(std::istreambuf_iterator<char>(report), {});
    } else {
        std::remove(path.c_str());
    }
}

std::vector<std::string> split_emulator(std::string_view list)
{
    std::vector<std::string> words;
    for (std::size_t start = 0;;) {
        const std::size_t end = list.find(' ', start);
        // At the last word end is npos, and substr cuts the oversized length down to what is left.
        // "a -b c" gives "a", "-b" and "c".
        words.emplace_back(list.substr(start, end - start));
        if (end == std::string_view::npos) return words;
        start = end + 1;
    }
}

// The machine an ELF file is built for (its e_machine, read in the file's
// own byte order), or 0 for any other file.
unsigned elf_machine(const char* path)
{
    unsigned char header[20];
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    const ssize_t got = read(fd, header, sizeof header);
    close(fd);
    // A file shorter than the 20 bytes needed, or without the ELF magic number, counts as no ELF
    // file.
    if (got != static_cast<ssize_t>(sizeof header) || header[0] != 0x7f || header[1] != 'E' ||
        header[2] != 'L' || header[3] != 'F')
        return 0;
    // Byte 5 gives the file's byte order, and 2 means big-endian. The machine is in bytes 18 and
    // 19: a little-endian 0x3e 0x00 gives 0 << 8 | 0x3e = 62, which is x86-64.
    const bool big_endian = header[5] == 2;
    const unsigned high = big_endian ? header[18] : header[19];
    const unsigned low = big_endian ? header[19] : header[18];
    return high << 8 | low;
}

bool is_for_another_machine(const char* path)
{
    const unsigned machine = elf_machine(path);
    // The test program's own file stands for the host's machine. A script has no machine, so it is
    // never taken for a foreign program.
    return machine != 0 && machine != elf_machine("/proc/self/exe");
}

// Replaces the forked child with the program and never returns. env is the whole environment the
// program gets; nothing is added from the test's own. execve does not search PATH, so program has
// to be a path.
[[noreturn]] void exec_child(std::string program, std::vector<std::string> args,
                             std::vector<std::string> env)
{
    if (const char* valgrind = valgrind_path()) {
        // The program's path becomes valgrind's last own argument, and the program's arguments
        // follow it. From here on program is valgrind itself, so the machine check below looks at
        // valgrind's file.
        args.insert(args.begin(), {"--quiet", "--error-exitcode=" + std::to_string(memcheck_failed),
                                   "--leak-check=full", "--errors-for-leak-kinds=definite",
                                   "--log-file=" + memcheck_report_path(getpid()), program});
        program = valgrind;
    }
    // By convention the first argument is the program's own name. The pointer lists are made only
    // after this, as inserting moves the strings.
    args.insert(args.begin(), program);
    std::vector<char*> argv = pointers_to(args);
    std::vector<char*> envp = pointers_to(env);
    // A program built for another machine starts through the emulator,
    // even where this kernel could start it (32-bit x86 on x86-64): it is
    // tested as it runs there. The host's own tools start directly.
    // The emulator and its arguments, one space between each.
    const std::string emulator = tested("YAGU_EMULATOR");
    if (!emulator.empty() && is_for_another_machine(program.c_str())) {
        std::vector<std::string> emulated = split_emulator(emulator);
        // args already begins with the program's path, which is just what the emulator expects
        // after its own arguments.
        emulated.insert(emulated.end(), args.begin(), args.end());
        std::vector<char*> emulated_argv = pointers_to(emulated);
        execve(emulated.front().c_str(), emulated_argv.data(), envp.data());
        _exit(127);
    }
    execve(program.c_str(), argv.data(), envp.data());
    // Reached only if execve failed. _exit leaves without running the exit handlers or flushing
    // the buffers that the child copied from the test process.
    _exit(127);
}

void must(bool ok, const char* what)
{
    if (!ok) throw std::runtime_error(what);
}

void set_nonblocking(int fd)
{
    // The flag belongs to the open file description, so every duplicate of fd, in this process or
    // another, becomes non-blocking too.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Writes into a non-blocking pipe until it takes no more; how much it took.
std::size_t fill_pipe(int fd)
{
    const std::string filler(4096, '.');
    std::size_t filled = 0;
    for (ssize_t put = 0; (put = write(fd, filler.data(), filler.size())) > 0;)
        filled += static_cast<std::size_t>(put);
    // The loop must have ended because the pipe was full; any other error throws.
    must(errno == EAGAIN, "fill a pipe");
    return filled;
}

std::uint32_t now_seconds()
{
    // Cut to 32 bits, the width of the game's seed.
    return static_cast<std::uint32_t>(std::time(nullptr));
}

// Waits for the child, killing it at the deadline; its exit status or -1,
// and what it used in usage.
int wait_with_limit(pid_t pid, clock_type::time_point deadline, bool& timed_out, rusage& usage)
{
    int status = 0;
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (clock_type::now() > deadline) {
            timed_out = true;
            kill(pid, SIGKILL);
            // SIGKILL cannot be caught, so this wait may block: it reaps the child and still
            // collects its usage.
            wait4(pid, &status, 0, &usage);
            break;
        }
        usleep(1000);
    }
    return !timed_out && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

process_result run_process(const std::string& program, const process_options& options)
{
    int in_pipe[2], out_pipe[2], err_pipe[2];
    must(pipe(in_pipe) == 0 && pipe(out_pipe) == 0 && pipe(err_pipe) == 0, "pipe");

    // The filler goes in before the game starts, so its first write finds
    // the pipe full.
    std::size_t error_filler = 0;
    if (options.error_pipe_full) {
        // The filler needs a non-blocking write end, and the child shares that end's flags, so the
        // option has to ask for the same.
        must(options.nonblocking_output, "a full error pipe needs a non-blocking one");
        set_nonblocking(err_pipe[1]);
        error_filler = fill_pipe(err_pipe[1]);
    }

    process_result result;
    // Read before the fork, and again after the child is reaped, so that the two seconds enclose
    // any moment at which the program can read its clock.
    result.clock_before = now_seconds();
    const pid_t pid = fork();
    must(pid >= 0, "fork");
    if (pid == 0) {
        if (options.close_stdin) {
            close(STDIN_FILENO);
        } else if (options.stdin_path.empty()) {
            dup2(in_pipe[0], STDIN_FILENO);
            if (options.nonblocking_input) set_nonblocking(STDIN_FILENO);
        } else {
            const int fd = open(options.stdin_path.c_str(), O_RDONLY);
            // 126 tells a file that could not be opened from a program that could not be started,
            // which gives 127.
            if (fd < 0) _exit(126);
            dup2(fd, STDIN_FILENO);
            close(fd);
        }
        if (options.stdout_path.empty()) {
            dup2(out_pipe[1], STDOUT_FILENO);
        } else {
            const int fd = open(options.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0) _exit(126);
            dup2(fd, STDOUT_FILENO);
        }
        dup2(err_pipe[1], STDERR_FILENO);
        if (options.nonblocking_output) {
            set_nonblocking(STDOUT_FILENO);
            set_nonblocking(STDERR_FILENO);
        }
        // If the child kept the write end of its own input, it would never see that input end.
        for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]})
            close(fd);
        // An ignored signal stays ignored across execve, and the parent ignores SIGPIPE once it
        // has run this function. The default therefore has to be set explicitly.
        signal(SIGPIPE, options.ignore_sigpipe ? SIG_IGN : SIG_DFL);
        exec_child(program, options.args, options.env);
    }
    close(in_pipe[0]);
    close(out_pipe[1]);
    close(err_pipe[1]);
    if (options.close_stdout_early) {
        // With no reader left, the program's writes to standard output raise SIGPIPE, or fail with
        // EPIPE where that is ignored.
        close(out_pipe[0]);
        out_pipe[0] = -1;
    }

    // Feed the input and drain both outputs together, so that no pipe fills up.
    const auto deadline = clock_type::now() + options.limit;
    std::size_t sent = 0;
    int in_fd = in_pipe[1];
    // A blocking write of a long input could stall here while the program itself waits for its
    // output to be read.
    fcntl(in_fd, F_SETFL, O_NONBLOCK);
    // Once all input is sent, standard input stays open for the hold, then
    // closes: the end of the input.
    auto input_ends_at = clock_type::time_point::max();
    const auto input_sent = [&] { input_ends_at = clock_type::now() + options.hold_input; };
    const auto input_starts_at = clock_type::now() + options.input_delay;
    const auto output_read_from = clock_type::now() + options.output_delay;
    // Without input there is no last write to start the hold, so it starts now.
    if (options.input.empty()) input_sent();
    // Standard error is always read; standard output only if it was not closed above.
    int open_outputs = (out_pipe[0] >= 0 ? 1 : 0) + 1;
    signal(SIGPIPE, SIG_IGN);  // the game may stop reading before its input is sent
    while ((open_outputs > 0 || in_fd >= 0) && clock_type::now() < deadline) {
        if (in_fd >= 0 && clock_type::now() >= input_ends_at) {
            close(in_fd);
            in_fd = -1;
            // What had been read by now came without the program having seen the end of its input.
            result.shown_before_input_ended = result.out.size();
        }
        const bool sending =
            in_fd >= 0 && sent < options.input.size() && clock_type::now() >= input_starts_at;
        const bool reading = clock_type::now() >= output_read_from;
        // poll skips negative descriptors and reports nothing for them, which is how a closed or
        // not yet wanted stream is left out.
        pollfd fds[3] = {{reading ? out_pipe[0] : -1, POLLIN, 0},
                         {reading ? err_pipe[0] : -1, POLLIN, 0},
                         {sending ? in_fd : -1, POLLOUT, 0}};
        // The short timeout brings the loop back to check the delays, the hold and the deadline
        // even when no stream is ready.
        if (poll(fds, 3, 10) < 0 && errno != EINTR) break;
        char chunk[65536];
        for (int i = 0; i < 2; ++i) {
            // Any event leads to a read, a hang-up included: what is left in the pipe comes first,
            // then the 0 that closes it below.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t got = read(fds[i].fd, chunk, sizeof chunk);
            if (got > 0) {
                (i == 0 ? result.out : result.err).append(chunk, static_cast<std::size_t>(got));
            } else {
                close(fds[i].fd);
                (i == 0 ? out_pipe[0] : err_pipe[0]) = -1;
                --open_outputs;
            }
        }
        if (sending && fds[2].revents != 0) {
            const ssize_t put =
                write(in_fd, options.input.data() + sent, options.input.size() - sent);
            if (put > 0) sent += static_cast<std::size_t>(put);
            // A program that has stopped reading gives EPIPE. The rest of the input is given up
            // and counted as sent, so that the hold and the closing still follow.
            if (put < 0 && errno != EAGAIN) sent = options.input.size();
            if (sent == options.input.size()) input_sent();
        }
    }
    for (int fd : {in_fd, out_pipe[0], err_pipe[0]}) {
        if (fd >= 0) close(fd);
    }
    rusage usage{};
    result.exit_status = wait_with_limit(pid, deadline, result.timed_out, usage);
    result.peak_rss_kib = usage.ru_maxrss;
    const auto microseconds = [](const timeval& t) {
        return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
    };
    result.cpu_time = microseconds(usage.ru_utime) + microseconds(usage.ru_stime);
    result.clock_after = now_seconds();
    // The filler is dropped only if it arrived whole. With 65536 dots and then "x", the first
    // other character is at 65536 and "x" remains; with nothing but dots the search gives npos,
    // which is larger still.
    if (result.err.find_first_not_of('.') >= error_filler) result.err.erase(0, error_filler);
    settle_memcheck(pid, result.exit_status, result.err);
    return result;
}

pty_session start_on_pty(const std::string& program, const std::vector<std::string>& env,
                         pty_options options)
{
    pty_session session;
    const pty_role role = options.role;
    if (role == pty_role::whole_console) {
        // forkpty gives the child the terminal as all three standard streams and as its
        // controlling terminal.
        session.pid = forkpty(&session.fd, nullptr, nullptr, nullptr);
        must(session.pid >= 0, "forkpty");
        if (session.pid == 0) {
            // The three streams are duplicates of one description, so setting standard input
            // covers the outputs too.
            if (options.nonblocking) set_nonblocking(STDIN_FILENO);
            exec_child(program, {}, env);
        }
        return session;
    }
    const bool input_on_terminal = role != pty_role::output_only;
    const bool output_on_terminal =
        role == pty_role::output_only || role == pty_role::all_but_error;
    const bool error_on_terminal =
        role == pty_role::output_only || role == pty_role::all_but_output;
    int terminal = -1;
    must(openpty(&session.fd, &terminal, nullptr, nullptr, nullptr) == 0, "openpty");
    // A pipe for each stream that is not the terminal; error shares
    // output's when neither is the terminal.
    int input[2] = {-1, -1}, output[2] = {-1, -1}, error[2] = {-1, -1};
    must(input_on_terminal || pipe(input) == 0, "pipe");
    must(output_on_terminal || pipe(output) == 0, "pipe");
    must(error_on_terminal || !output_on_terminal || pipe(error) == 0, "pipe");
    // With only the output on the terminal, error has a pipe of its own. With neither there, both
    // go into output's pipe and keep the order in which they were written.
    const int error_end = error_on_terminal ? terminal : output_on_terminal ? error[1] : output[1];
    session.pid = fork();
    must(session.pid >= 0, "fork");
    if (session.pid == 0) {
        // A session of its own without a controlling terminal: a terminal
        // that goes away is then an input error, not a hang-up signal.
        setsid();
        dup2(input_on_terminal ? terminal : input[0], STDIN_FILENO);
        dup2(output_on_terminal ? terminal : output[1], STDOUT_FILENO);
        dup2(error_end, STDERR_FILENO);
        // This reaches the streams on the terminal; those on pipes stay blocking.
        if (options.nonblocking) set_nonblocking(terminal);
        for (const int fd :
             {terminal, session.fd, input[0], input[1], output[0], output[1], error[0], error[1]}) {
            if (fd >= 0) close(fd);
        }
        exec_child(program, {}, env);
    }
    // While the parent held the terminal side open, reading session.fd would not show that the
    // program had gone.
    close(terminal);
    for (const int fd : {input[0], output[1], error[1]}) {
        if (fd >= 0) close(fd);
    }
    // An end that was not made is -1, which the readers and finish_pty take as no pipe.
    session.input_fd = input[1];
    session.output_fd = output[0];
    session.error_fd = error[0];
    return session;
}

namespace {

std::string read_until_closed(int fd, std::chrono::milliseconds limit)
{
    std::string bytes;
    const auto deadline = clock_type::now() + limit;
    // A stream without a pipe gives an empty string at once. At the deadline, what has come so far
    // is returned.
    while (fd >= 0 && clock_type::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 10) <= 0) continue;
        char chunk[4096];
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got <= 0) break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace

std::string read_output_pipe(pty_session& session, std::chrono::milliseconds limit)
{
    return read_until_closed(session.output_fd, limit);
}

std::string read_error_pipe(pty_session& session, std::chrono::milliseconds limit)
{
    return read_until_closed(session.error_fd, limit);
}

bool wait_for_ending(pty_session& session, std::string_view text, std::chrono::milliseconds limit)
{
    const auto deadline = clock_type::now() + limit;
    // Something new must have arrived since the last typing. Otherwise a prompt already on the
    // screen, the same as the awaited one, would end the wait at once.
    while (session.seen.size() == session.typed_at || !session.seen.ends_with(text)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock_type::now());
        if (left.count() <= 0) return false;
        pollfd fd{session.fd, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[4096];
        const ssize_t got = read(session.fd, chunk, sizeof chunk);
        if (got <= 0) return false;
        session.seen.append(chunk, static_cast<std::size_t>(got));
    }
    return true;
}

void type_on_pty(pty_session& session, std::string_view keys)
{
    // Set before the write, so that whatever the keys bring about counts as new.
    session.typed_at = session.seen.size();
    must(write(session.fd, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size()),
         "write to the terminal");
}

int finish_pty(pty_session& session, std::chrono::seconds limit)
{
    // Closing the input pipe ends the program's input, so one that reads to the end can finish.
    for (int* fd : {&session.input_fd, &session.output_fd, &session.error_fd}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
    // Keep draining the terminal so that the program never blocks on it.
    const auto deadline = clock_type::now() + limit;
    bool timed_out = false;
    for (;;) {
        pollfd fd{session.fd, POLLIN, 0};
        if (poll(&fd, 1, 50) > 0) {
            char chunk[4096];
            const ssize_t got = read(session.fd, chunk, sizeof chunk);
            if (got > 0) session.seen.append(chunk, static_cast<std::size_t>(got));
            // The terminal has no more to give, but the child may not have exited yet; the wait
            // after the loop reaps it.
            if (got <= 0) break;
        }
        if (clock_type::now() > deadline) break;
        int status = 0;
        // This call reaps the child, so this branch has to return without reaching the wait below.
        if (waitpid(session.pid, &status, WNOHANG) == session.pid) {
            // What the program wrote just before it exited may still wait.
            for (pollfd left{session.fd, POLLIN, 0}; poll(&left, 1, 0) > 0;) {
                char chunk[4096];
                const ssize_t got = read(session.fd, chunk, sizeof chunk);
                if (got <= 0) break;
                session.seen.append(chunk, static_cast<std::size_t>(got));
            }
            close(session.fd);
            const int exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            settle_memcheck(session.pid, exit_status, session.seen);
            return exit_status;
        }
    }
    rusage usage{};
    // The same deadline applies, so a child still running after it is killed and gives -1.
    const int status = wait_with_limit(session.pid, deadline, timed_out, usage);
    close(session.fd);
    settle_memcheck(session.pid, status, session.seen);
    return status;
}

process_result run_tool(const std::string& tool, const std::vector<std::string>& args)
{
    process_options options;
    options.args = args;
    // The tool gets just this variable, so its messages come in the C locale whatever the tester's
    // own is.
    options.env = {"LC_ALL=C"};
    return run_process(tool, options);
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? "" : value;
}

std::string tested(const char* name, const char* own)
{
    const char* value = std::getenv(name);
    // A variable that is set but empty still wins over own.
    return value == nullptr ? own : value;
}

bool under_memcheck()
{
    return valgrind_path() != nullptr;
}
