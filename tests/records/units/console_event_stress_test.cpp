// Console control events arriving at random moments while the main thread
// opens, writes, reads, reconnects and closes units. The event thread and the
// main thread share the unit table; under ThreadSanitizer (make test-thread)
// any unsynchronised access shows as a report on the error stream, which
// these runs would then not match.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "records/units/console_events.h"
#include "records/units/line_reader.h"
#include "records/units/record_output.h"
#include "records/units/units.h"
#include "support/working_directory.h"

namespace {

using ConsoleEventStress = WorkingDirectory;

// Opens, writes, reconnects, reads and closes units for ever.
[[noreturn]] void change_units_for_ever() {
    for (;;) {
        open_unit(20, "a.rit", FileStatus::new_file);
        put_record(20, "first", true);
        open_unit(20, "b.rit", FileStatus::new_file);  // reconnects: a.rit is closed and kept
        put_record(20, "second", true);
        open_unit(20, "b.rit", FileStatus::old_file);  // the same file: the connection stays
        close_unit(20, Disposition::delete_file);
        delete_old_file(19, "a.rit");
        open_unit(21, "in.dat", FileStatus::old_file);
        std::string_view line;
        read_line(21, line);
        close_unit(21, Disposition::keep);
    }
}

TEST_F(ConsoleEventStress, EventsAtRandomMomentsEndTheRunCleanly) {
    put_file("in.dat", "one line\r\n");
    struct Event {
        int signal_number;
        int exit_status;
        std::string name;
    };
    const Event events[] = {{SIGINT, 130, "control-C"}, {SIGQUIT, 1, "control-BREAK"}, {SIGHUP, 2, "window-CLOSE"}};
    std::mt19937 random(20261213);
    for (int run = 0; run < 60; ++run) {
        const Event& event = events[run % 3];
        const int delay_us = std::uniform_int_distribution<int>(0, 3000)(random);
        SCOPED_TRACE(testing::Message() << event.name << " after " << delay_us << " us");
        EXPECT_EXIT(
            {
                start_console_event_handling();
                std::thread([&event, delay_us] {
                    std::this_thread::sleep_for(std::chrono::microseconds(delay_us));
                    ::kill(::getpid(), event.signal_number);
                }).detach();
                change_units_for_ever();
            },
            testing::ExitedWithCode(event.exit_status),
            testing::Eq("powconv: error (200): program aborting due to " + event.name + " event\r\n"));
        std::filesystem::remove("a.rit");
        std::filesystem::remove("b.rit");
    }
}

}  // namespace
