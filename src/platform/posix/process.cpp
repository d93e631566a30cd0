// The process over POSIX: signals stand for the console control events.
#include "platform/process.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <system_error>
#include <thread>

namespace platform {

void prepare_process() {
    static std::atomic<bool> prepared{false};
    if (prepared.exchange(true)) return;
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
}

void end_process(std::uint32_t status) {
    // Only 8 bits reach the parent: the run-time error number, never the
    // severity bits above it.
    ::_exit(static_cast<int>(status & 0xFFFFu));
}

std::vector<std::string> command_line_arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

std::uint32_t process_number() {
    // Asked once: it never changes, and every temporary name holds it.
    static const std::uint32_t number = static_cast<std::uint32_t>(::getpid());
    return number;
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

}  // namespace platform
