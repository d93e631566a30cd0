// Running this same program again as a worker, over fork, exec and two pipes.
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

// The status of a program that could not be started, as a shell gives it.
constexpr int not_started = 127;

// Starts the worker: the program started again, or, with `serve`, this
// process copied, the copy calling it.
bool start(std::span<const std::string> arguments, Worker& worker, const std::function<void()>* serve) {
    // Both pipes close at exec: each worker keeps only its own two ends, as
    // descriptors 0, 1 and 2, so that a worker's end is seen as the end of
    // its output whatever other workers are running.
    int input[2], output[2];
    if (::pipe2(input, O_CLOEXEC) != 0) return false;
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        return false;
    }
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
    // thread that starts it; each thread here keeps its workers until it ends.)
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGINT);
        // Ended already, before the request was made: nobody would send it.
        if (::getppid() != parent) ::_exit(not_started);
        // Output and error first, then input: a pipe end may be a low
        // descriptor when this program was started without standard streams.
        if (!place(output[1], 1) || !place(output[1], 2) || !place(input[0], 0)) ::_exit(not_started);
        // No signal is blocked: the worker blocks the console signals for its
        // own event thread.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // A copy keeps no descriptor but its three: the ends of the other
        // workers' pipes would keep those open. Where the system cannot close
        // them at once, the program is started again instead, which closes them.
        if (serve != nullptr && ::close_range(3, ~0u, 0) == 0) {
            (*serve)();
            ::_exit(not_started);
        }
        // The program starts as from a shell: no signal ignored, even though
        // this one ignores SIGPIPE and SIGXFSZ.
        struct sigaction plain {};
        plain.sa_handler = SIG_DFL;
        for (int signal_number = 1; signal_number < NSIG; ++signal_number)
            ::sigaction(signal_number, &plain, nullptr);
        ::execve("/proc/self/exe", argv.data(), environ);
        ::_exit(not_started);
    }
    ::close(input[0]);
    ::close(output[1]);
    if (child < 0) {
        ::close(input[1]);
        ::close(output[0]);
        return false;
    }
    worker = {child, input[1], output[0]};
    return true;
}

}  // namespace

bool start_worker(std::span<const std::string> arguments, Worker& worker) { return start(arguments, worker, nullptr); }

bool start_worker_here(std::span<const std::string> arguments, Worker& worker, const std::function<void()>& serve) {
    return start(arguments, worker, &serve);
}

// As many as -j asks for (it takes at most 1024).
int most_workers_at_once() { return 1024; }

bool send_to_worker(const Worker& worker, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(static_cast<int>(worker.to_worker), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::size_t read_from_worker(const Worker& worker, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(worker.from_worker), buffer, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) return 0;
    }
}

std::uint32_t end_worker(Worker& worker) {
    ::close(static_cast<int>(worker.to_worker));
    ::close(static_cast<int>(worker.from_worker));
    worker.to_worker = worker.from_worker = no_handle;
    int status = 0;
    while (::waitpid(static_cast<pid_t>(worker.process), &status, 0) < 0)
        if (errno != EINTR) return not_started;
    if (WIFEXITED(status)) return static_cast<std::uint32_t>(WEXITSTATUS(status));
    // Ended by a signal: reported as a shell reports it.
    return 128u + static_cast<std::uint32_t>(WTERMSIG(status));
}

}  // namespace platform
