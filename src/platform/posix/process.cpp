// The process over POSIX: signals stand for the console control events.
#include "platform/process.h"

#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/posix/system_name.h"

extern char** environ;

namespace platform {

void prepare_process() {
    static std::atomic<bool> prepared{false};
    if (prepared.exchange(true)) return;
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
    // The first walk loads the unwinder, which allocates; do it now rather
    // than in a failure report that may be due to a lack of memory.
    void* frame[1];
    ::backtrace(frame, 1);
}

void end_process(std::uint32_t status) {
    // Only 8 bits reach the parent: the run-time error number, never the
    // severity bits above it.
    ::_exit(static_cast<int>(status & 0xFFFFu));
}

// A shell reports a program ended by SIGINT as 128 + 2.
std::uint32_t control_c_status() { return 130; }

bool start_event_thread(void (*on_event)(ConsoleEvent event)) {
    // SIGINT is control-C, SIGQUIT control-BREAK, SIGHUP the closing of the
    // terminal window.
    static sigset_t events;
    sigemptyset(&events);
    sigaddset(&events, SIGINT);
    sigaddset(&events, SIGQUIT);
    sigaddset(&events, SIGHUP);
    // Blocked here first, so that the thread started below and every later
    // one inherits the block and only sigwait takes these signals.
    ::pthread_sigmask(SIG_BLOCK, &events, nullptr);
    try {
        std::thread([on_event] {
            for (;;) {
                int signal_number = 0;
                if (::sigwait(&events, &signal_number) != 0) continue;
                switch (signal_number) {
                    case SIGINT: on_event(ConsoleEvent::control_c); break;
                    case SIGQUIT: on_event(ConsoleEvent::control_break); break;
                    case SIGHUP: on_event(ConsoleEvent::window_close); break;
                    default: break;
                }
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to take them: the signals go back to the system's handling.
        ::pthread_sigmask(SIG_UNBLOCK, &events, nullptr);
        return false;
    }
    return true;
}

int processor_count() {
    const unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? static_cast<int>(count) : 1;
}

bool change_directory(std::string_view path) {
    SystemName name;
    if (make_system_name(path, name) != 0) return false;
    return ::chdir(name.text) == 0;
}

std::uint32_t run_this_program(std::span<const std::string> arguments, std::string& output) {
    // The status of a program that could not be started, as a shell gives it.
    constexpr std::uint32_t not_started = 127;
    output.clear();
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return not_started;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
    ::posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 2);
    std::vector<char*> argv;
    static char program_name[] = "powconv";
    argv.push_back(program_name);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The program starts as from a shell: no signal blocked or ignored, even
    // though this one blocks the console signals for its event thread.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &all);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, "/proc/self/exe", &actions, &attributes, argv.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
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
