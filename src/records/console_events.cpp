// Console control events: the report line, the units closed, the process ended.
#include "records/console_events.h"

#include <cstdint>
#include <string_view>

#include "platform/process.h"
#include "records/failure_report.h"
#include "records/temporary_files.h"
#include "records/units.h"

namespace {

void take_console_event(platform::ConsoleEvent event) {
    constexpr std::string_view event_names[] = {"control-C", "control-BREAK", "window-CLOSE"};
    // Holding the unit table keeps the main thread from starting another read
    // or write; the unit it is busy with at this moment is left as it is.
    hold_units_for_end();
    write_report_line(severity_error | error_console_event, 0, event_names[static_cast<int>(event)]);
    int failed_unit = 0;
    close_all_units(failed_unit);
    remove_temporary_files();
    // Control-C ends the run with the status the system gives a program it
    // stops that way, so that no script takes an interrupted run for a
    // finished one; control-BREAK and window-CLOSE end it with 1 and 2.
    const std::uint32_t status =
        event == platform::ConsoleEvent::control_c ? platform::control_c_status() : static_cast<std::uint32_t>(event);
    platform::end_process(status);
}

}  // namespace

void start_console_event_handling() {
    platform::prepare_process();
    platform::start_event_thread(take_console_event);
}
