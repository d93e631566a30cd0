// Running this same program again, over fork, exec and a pipe.
#include "platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

extern char** environ;

namespace platform {

namespace {

// Makes `to` a copy of `from` that the program started keeps (dup2 leaves a
// descriptor that already is `to` as it was, marked to close at exec).
bool place(int from, int to) {
    if (from == to) return ::fcntl(to, F_SETFD, 0) == 0;
    return ::dup2(from, to) == to;
}

}  // namespace

std::uint32_t run_this_program(std::span<const std::string> arguments, std::string& output) {
    // The status of a program that could not be started, as a shell gives it.
    constexpr std::uint32_t not_started = 127;
    output.clear();
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return not_started;
    // Everything the new process needs is made before it is started: between
    // fork and exec only calls that take no lock may be made.
    std::vector<char*> argv;
    static char program_name[] = "powconv";
    argv.push_back(program_name);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    // fork rather than posix_spawn: the new process must ask the system, before
    // it becomes the program, to be sent SIGINT when this one ends, however it
    // ends. The program takes SIGINT as control-C: its report line, its
    // temporary files removed, and its end. (The signal follows the end of the
    // thread that starts it; each thread here waits for its own.)
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGINT);
        // Ended already, before the request was made: nobody would send it.
        if (::getppid() != parent) ::_exit(static_cast<int>(not_started));
        // Output and error first: the pipe may hold descriptor 0 when this
        // program was started without a standard input.
        if (!place(pipe_ends[1], 1) || !place(pipe_ends[1], 2)) ::_exit(static_cast<int>(not_started));
        const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (nothing < 0 || !place(nothing, 0)) ::_exit(static_cast<int>(not_started));
        // The program starts as from a shell: no signal blocked or ignored,
        // even though this one blocks the console signals for its event thread
        // and ignores SIGPIPE and SIGXFSZ.
        struct sigaction plain {};
        plain.sa_handler = SIG_DFL;
        for (int signal_number = 1; signal_number < NSIG; ++signal_number)
            ::sigaction(signal_number, &plain, nullptr);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execve("/proc/self/exe", argv.data(), environ);
        ::_exit(static_cast<int>(not_started));
    }
    const int spawned = child > 0 ? 0 : -1;
    ::close(pipe_ends[1]);
    if (spawned == 0) {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(pipe_ends[0], buffer, sizeof buffer);
            if (got > 0) output.append(buffer, static_cast<std::size_t>(got));
            else if (got == 0 || errno != EINTR) break;
        }
    }
    ::close(pipe_ends[0]);
    if (spawned != 0) return not_started;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return not_started;
    if (WIFEXITED(status)) return static_cast<std::uint32_t>(WEXITSTATUS(status));
    // Ended by a signal: reported as a shell reports it.
    return 128u + static_cast<std::uint32_t>(WTERMSIG(status));
}

}  // namespace platform
