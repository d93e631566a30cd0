// Why Windows refuses to open a file, sorted into the run-time errors the
// reports show: the table of Win32 error codes, and refusals the system
// really gives.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "platform/windows/refusal.h"
#include "records/errors/runtime_errors.h"
#include "records/units/units.h"
#include "support/exit_status.h"
#include "support/working_directory.h"

namespace {

TEST(WindowsOpenErrorNumber, MapsTheSystemsReasonToTheRunTimeError) {
    struct Case {
        DWORD reason;
        const char* name;
        int error_number;
    };
    const Case cases[] = {
        {ERROR_FILE_NOT_FOUND, "ERROR_FILE_NOT_FOUND", 29},
        {ERROR_PATH_NOT_FOUND, "ERROR_PATH_NOT_FOUND", 29},
        {ERROR_DIRECTORY, "ERROR_DIRECTORY", 29},  // a folder of the path is a file
        {ERROR_FILE_EXISTS, "ERROR_FILE_EXISTS", 10},
        {ERROR_ALREADY_EXISTS, "ERROR_ALREADY_EXISTS", 10},
        {ERROR_ACCESS_DENIED, "ERROR_ACCESS_DENIED", 9},
        {ERROR_SHARING_VIOLATION, "ERROR_SHARING_VIOLATION", 9},
        {ERROR_WRITE_PROTECT, "ERROR_WRITE_PROTECT", 9},
        {ERROR_NETWORK_ACCESS_DENIED, "ERROR_NETWORK_ACCESS_DENIED", 9},
        {ERROR_INVALID_NAME, "ERROR_INVALID_NAME", 43},
        {ERROR_FILENAME_EXCED_RANGE, "ERROR_FILENAME_EXCED_RANGE", 43},
        {ERROR_BAD_PATHNAME, "ERROR_BAD_PATHNAME", 43},
        {ERROR_NO_UNICODE_TRANSLATION, "ERROR_NO_UNICODE_TRANSLATION", 43},
        {ERROR_BAD_UNIT, "ERROR_BAD_UNIT", 42},
        {ERROR_NOT_READY, "ERROR_NOT_READY", 42},
        {ERROR_INVALID_DRIVE, "ERROR_INVALID_DRIVE", 42},
        {ERROR_BAD_NETPATH, "ERROR_BAD_NETPATH", 42},
        {ERROR_BAD_NET_NAME, "ERROR_BAD_NET_NAME", 42},
        // Every other reason is an open failure.
        {ERROR_TOO_MANY_OPEN_FILES, "ERROR_TOO_MANY_OPEN_FILES", 30},
        {ERROR_LOCK_VIOLATION, "ERROR_LOCK_VIOLATION", 30},  // the file is open to us, part of it locked
        {ERROR_NOT_ENOUGH_MEMORY, "ERROR_NOT_ENOUGH_MEMORY", 30},
        {ERROR_DISK_FULL, "ERROR_DISK_FULL", 30},
        {ERROR_CANT_RESOLVE_FILENAME, "ERROR_CANT_RESOLVE_FILENAME", 30},  // links without end
        {ERROR_INVALID_PARAMETER, "ERROR_INVALID_PARAMETER", 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(open_error_number(platform::refusal_of(c.reason)), c.error_number) << c.name;
}

using WindowsRefusals = WorkingDirectory;

std::string report_line(int number, const std::string& text) {
    return "powconv: severe (" + std::to_string(number) + "): " + text + "\r\n";
}

// Characters Windows allows in no file name, which a POSIX system takes.
TEST_F(WindowsRefusals, NamesWindowsCannotHoldEndWith43) {
    for (const char* name : {"a?b.dat", "a*b.dat", "a|b.dat", "a<b.dat", "a\"b.dat"}) {
        SCOPED_TRACE(name);
        EXPECT_EXIT(open_unit(21, name, FileStatus::old_file), ended_with_error(43),
                    starts_with(report_line(43, "file name specification error, unit 21, file " + full(name))));
    }
}

// A file another program holds open without sharing it: "permission denied"
// for as long as it keeps it. (The holder is the process itself here; the
// system refuses the second open all the same.)
TEST_F(WindowsRefusals, AFileHeldWithoutSharingIsRefusedWith9) {
    put_file("held.dat", "1\n");
    EXPECT_EXIT(
        {
            const HANDLE held = ::CreateFileA("held.dat", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            if (held == INVALID_HANDLE_VALUE) ::ExitProcess(99);
            open_unit(21, "held.dat", FileStatus::old_file);
        },
        ended_with_error(9),
        starts_with(report_line(9, "permission to access file denied, unit 21, file " + full("held.dat"))));
}

}  // namespace
