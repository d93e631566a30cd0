// The process over Win32: its command line in UTF-8, and console control
// handlers that take the control events.
#include "platform/process.h"

#include <windows.h>
#include <shellapi.h>

#include <atomic>

#include "platform/windows/wide_text.h"

namespace platform {

void prepare_process() {
    static std::atomic<bool> prepared{false};
    if (prepared.exchange(true)) return;
    // No dialog box waits for a user who may not be there: a drive without
    // its medium refuses the open (no such device), and a crash ends the
    // process without the error-reporting window. A write to a closed pipe
    // already fails as a write here, and the call-stack walker lives in a
    // library every process has loaded, so nothing else needs preparing.
    ::SetErrorMode(::GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
}

void end_process(std::uint32_t status) {
    // The parent sees the whole 32-bit status word, severity bits included.
    ::ExitProcess(status);
}

std::vector<std::string> command_line_arguments(int argc, char** argv) {
    // The system's own command line, split as the C runtime splits it for argv.
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    // Without the memory to split it, main's arguments are all there is.
    if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments(static_cast<std::size_t>(count));
    // An argument may hold half of a surrogate pair, which has no UTF-8
    // spelling; it becomes U+FFFD, and a name holding it is then a file that
    // is not there.
    for (int i = 0; i < count; ++i) utf8_text(wide[i], arguments[static_cast<std::size_t>(i)], InvalidWide::replace);
    ::LocalFree(wide);
    return arguments;
}

std::uint32_t process_number() { return ::GetCurrentProcessId(); }

// The status the system gives a console program that control-C ends.
std::uint32_t control_c_status() { return STATUS_CONTROL_C_EXIT; }

namespace {

std::atomic<void (*)(ConsoleEvent)> event_taker{nullptr};

// Called by the system on a thread it starts for each event. The events of
// the program end the process there; the others (log-off, shutdown) are left
// to the system's own handling.
BOOL WINAPI take_control_event(DWORD event_type) {
    ConsoleEvent event;
    switch (event_type) {
        case CTRL_C_EVENT: event = ConsoleEvent::control_c; break;
        case CTRL_BREAK_EVENT: event = ConsoleEvent::control_break; break;
        case CTRL_CLOSE_EVENT: event = ConsoleEvent::window_close; break;
        default: return FALSE;
    }
    void (*on_event)(ConsoleEvent) = event_taker.load();
    if (on_event == nullptr) return FALSE;
    on_event(event);
    return TRUE;
}

}  // namespace

bool start_event_thread(void (*on_event)(ConsoleEvent event)) {
    event_taker.store(on_event);
    return ::SetConsoleCtrlHandler(take_control_event, TRUE) != 0;
}

}  // namespace platform
