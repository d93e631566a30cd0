// Console control events: the run ended with the event's report line.
#include "records/units/console_events.h"

#include <atomic>
#include <cstdint>
#include <string_view>

#include "platform/process.h"
#include "records/errors/runtime_errors.h"
#include "records/units/run_end.h"

namespace {

void handle_console_event(platform::ConsoleEvent event) {
    constexpr std::string_view event_names[] = {"control-C", "control-BREAK", "window-CLOSE"};
    const EndReport report{severity_error | error_console_event, 0, event_names[static_cast<int>(event)]};
    // Control-C ends the run with the status the system gives a program it
    // stops that way, so that no script takes an interrupted run for a
    // finished one; control-BREAK and window-CLOSE end it with 1 and 2.
    const std::uint32_t status =
        event == platform::ConsoleEvent::control_c ? platform::control_c_status() : static_cast<std::uint32_t>(event);
    end_run(&report, status);
}

}  // namespace

void start_console_event_handling() {
    static std::atomic<bool> started{false};
    if (started.exchange(true)) return;
    platform::prepare_process();
    platform::start_event_thread(handle_console_event);
}
