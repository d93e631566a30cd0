// The console on Windows: the standard handles the program reads and writes,
// and the console control events that end a run.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "records/units/console_events.h"
#include "records/units/line_reader.h"
#include "records/units/record_output.h"
#include "records/units/units.h"
#include "support/exit_status.h"
#include "support/working_directory.h"

namespace {

using WindowsConsole = WorkingDirectory;

std::string report_line(int number, std::string_view text) {
    return "powconv: severe (" + std::to_string(number) + "): " + std::string(text) + "\r\n";
}

// The console input is read a byte at a time, so that the lines after the one
// asked for stay with the system for whoever reads the input next.
TEST_F(WindowsConsole, InputIsTakenByteByByteLeavingLaterLinesWithTheSystem) {
    HANDLE read_end = nullptr, write_end = nullptr;
    ASSERT_TRUE(::CreatePipe(&read_end, &write_end, nullptr, 0));
    const HANDLE saved_input = ::GetStdHandle(STD_INPUT_HANDLE);
    ::SetStdHandle(STD_INPUT_HANDLE, read_end);
    const std::string typed = "12\r\nsecond\nthird\n";
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(write_end, typed.data(), static_cast<DWORD>(typed.size()), &written, nullptr));
    std::string_view line;
    ASSERT_TRUE(read_line(console_input_unit, line));
    EXPECT_EQ(line, "12");
    char rest[64];
    DWORD got = 0;
    ASSERT_TRUE(::ReadFile(read_end, rest, sizeof rest, &got, nullptr));
    EXPECT_EQ(std::string(rest, got), "second\nthird\n");
    // The end of a pipe is the end of the input, whether the system reports
    // it as a broken pipe (Windows) or as a read of nothing (wine).
    ::CloseHandle(write_end);
    EXPECT_FALSE(read_line(console_input_unit, line));
    ::SetStdHandle(STD_INPUT_HANDLE, saved_input);
    ::CloseHandle(read_end);
}

TEST_F(WindowsConsole, FailedWritesAndReadsNameTheConsole) {
    EXPECT_EXIT(
        {
            // Nobody reads the pipe any more, as when `powconv | more` has ended.
            HANDLE read_end = nullptr;
            HANDLE write_end = nullptr;
            if (!::CreatePipe(&read_end, &write_end, nullptr, 0)) ::ExitProcess(99);
            ::CloseHandle(read_end);
            ::SetStdHandle(STD_OUTPUT_HANDLE, write_end);
            put_record(console_output_unit, "record", true);
        },
        ended_with_error(38), starts_with(report_line(38, "error during write, unit -1, file CONOUT$")));
    EXPECT_EXIT(
        {
            // A handle open for writing only cannot be read.
            const HANDLE write_only = ::CreateFileA("input.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            if (write_only == INVALID_HANDLE_VALUE) ::ExitProcess(99);
            ::SetStdHandle(STD_INPUT_HANDLE, write_only);
            std::string_view line;
            read_line(console_input_unit, line);
        },
        ended_with_error(39), starts_with(report_line(39, "error during read, unit -4, file CONIN$")));
}

// The routine that the system runs, on a new thread of the process, for each
// console control event; it calls the handlers the process has installed.
// Wine can send control-C from Linux (SIGINT) but has no way to make
// control-BREAK or the closing of a window, so the test starts the routine
// itself, as the system would.
DWORD WINAPI system_event_routine(void* event) {
    using Routine = DWORD(WINAPI*)(void*);
    const auto routine = reinterpret_cast<Routine>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "CtrlRoutine")));
    if (routine == nullptr) ::ExitProcess(97);
    return routine(event);
}

TEST_F(WindowsConsole, ControlEventsEndTheRunWithTheirReportAndStatus) {
    struct Case {
        DWORD event;
        std::uint32_t status;
        std::string name;
    };
    const Case cases[] = {
        {CTRL_C_EVENT, 0xC000013Au, "control-C"},  // STATUS_CONTROL_C_EXIT, as Windows ends such a program
        {CTRL_BREAK_EVENT, 1, "control-BREAK"},
        {CTRL_CLOSE_EVENT, 2, "window-CLOSE"},
    };
    for (const Case& c : cases) {
        // A file of its own for each event: a death test's child runs the
        // test again from the start, the checks of the earlier events included.
        const std::string file = c.name + ".rit";
        EXPECT_EXIT(
            {
                // The main thread waits in a console read, as at a prompt,
                // while an output file is connected.
                HANDLE read_end = nullptr;
                HANDLE write_end = nullptr;
                if (!::CreatePipe(&read_end, &write_end, nullptr, 0)) ::ExitProcess(99);
                ::SetStdHandle(STD_INPUT_HANDLE, read_end);
                open_unit(20, file, FileStatus::new_file);
                put_record(20, "kept", true);
                start_console_event_handling();
                const HANDLE event_thread = ::CreateThread(nullptr, 0, system_event_routine,
                                                           reinterpret_cast<void*>(static_cast<DWORD_PTR>(c.event)),
                                                           0, nullptr);
                if (event_thread == nullptr) ::ExitProcess(99);
                std::string_view line;
                read_line(console_input_unit, line);
                ::ExitProcess(98);
            },
            ended_with_status_word(c.status),
            ::testing::Eq("powconv: error (200): program aborting due to " + c.name + " event\r\n"))
            << c.name;
        EXPECT_EQ(file_bytes(file), "kept\r\n") << c.name;
    }
}

}  // namespace
