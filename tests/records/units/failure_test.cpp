/*
 * Death tests for how a run ends on failure: each EXPECT_EXIT runs its block in a child process,
 * then checks the exit status and what reached the error stream. A severe report is a line
 * "powconv: severe (n): message, unit u, file f", followed by the listing header; a report of
 * severity error is its one line alone. Failures come from missing, refused or undeletable files,
 * a full unit table, failed writes and reads, an oversized line and console signals. Several tests
 * also check that files written before the failure keep their bytes. The POSIX-only tests rely on
 * file modes, /dev/full, pipes, resource limits and signals.
 */
#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <string>

#include "records/units/console_events.h"
#include "records/units/failure_report.h"
#include "records/units/line_reader.h"
#include "records/units/record_output.h"
#include "records/units/run_end.h"
#include "records/units/units.h"
#include "support/exit_status.h"
#include "support/working_directory.h"

namespace {

using FailureReports = WorkingDirectory;
using ::testing::ExitedWithCode;

#ifndef _WIN32
// Sets both the soft and the hard limit, so the child process cannot raise it again.
void set_limit(int resource, rlim_t bytes) {
    rlimit limit;
    limit.rlim_cur = limit.rlim_max = bytes;
    ::setrlimit(resource, &limit);
}
#endif

const std::string listing_header = "Image              PC                Routine            Line        Source\r\n";

// For example, severe_line(29, "x") gives "powconv: severe (29): x\r\n".
std::string severe_line(int number, std::string_view text) {
    return "powconv: severe (" + std::to_string(number) + "): " + std::string(text) + "\r\n";
}

TEST_F(FailureReports, MissingFileReportsItsFullPathWithAListingAndExitStatus) {
    // The leading blanks of the name are dropped: the report names the full path of "abc.dat". A
    // missing directory, or a plain file used as one, also gives 29.
    EXPECT_EXIT(open_unit(21, "  abc.dat", FileStatus::old_file), ended_with_error(29),
                starts_with(severe_line(29, "file not found, unit 21, file " + full("abc.dat")) + listing_header,
                            "open_unit"));
    EXPECT_EXIT(open_unit(21, "nodir/abc.dat", FileStatus::old_file), ended_with_error(29),
                starts_with(severe_line(29, "file not found, unit 21, file " + full("nodir/abc.dat"))));
    put_file("plain", "");
    EXPECT_EXIT(open_unit(21, "plain/abc.dat", FileStatus::old_file), ended_with_error(29),
                starts_with(severe_line(29, "file not found, unit 21, file " + full("plain/abc.dat"))));
}

// A table with no entry left refuses a new unit, whether an open or a first
// write, which opens the unit on its default file, asks for it: the run ends
// with an open failure. (Run alone, the table holds only the units opened
// here; after other tests in the same process it fills sooner.)
TEST_F(FailureReports, FullUnitTableEndsTheRunWithAnOpenFailure) {
    // Opens unit_table_size units numbered from 100, so that one more unit finds no free entry.
    auto fill_table = [](const std::string& prefix) {
        for (int unit = 100; unit < 100 + unit_table_size; ++unit)
            open_unit(unit, prefix + std::to_string(unit) + ".dat", FileStatus::new_file);
    };
    // Each block runs in its own child, so the parent's table stays empty. The prefixes differ
    // because the first child's files stay on disk, and opening an existing file as new_file would
    // end with 10 instead.
    EXPECT_EXIT(
        {
            fill_table("a");
            open_unit(200, "late.dat", FileStatus::new_file);
        },
        ended_with_error(30), "open failure, unit ");
    EXPECT_EXIT(
        {
            fill_table("b");
            put_record(201, "x", true);
        },
        ended_with_error(30), "open failure, unit ");
}

TEST_F(FailureReports, EveryErrorNumberHasItsMessage) {
    struct Case {
        int number;
        std::string text;
    };
    const Case cases[] = {
        {9, "permission to access file denied, unit 7, file f.dat"},
        {10, "cannot overwrite existing file, unit 7, file f.dat"},
        {22, "input record too long, unit 7, file f.dat"},
        {24, "end-of-file during read, unit 7, file f.dat"},
        {28, "CLOSE error, unit 7, file f.dat"},
        {29, "file not found, unit 7, file f.dat"},
        {30, "open failure, unit 7, file f.dat"},
        {38, "error during write, unit 7, file f.dat"},
        {39, "error during read, unit 7, file f.dat"},
        {42, "no such device, unit 7, file f.dat"},
        {43, "file name specification error, unit 7, file f.dat"},
        {46, "inconsistent OPEN/CLOSE parameters, unit 7, file f.dat"},
        {59, "list-directed I/O syntax error, unit 7, file f.dat"},
        {64, "input conversion error, unit 7, file f.dat"},
        {100, "point limit of 40000 exceeded, unit 7, file f.dat"},
        {200, "program aborting due to f.dat event"},
    };
    // The severity bit ORed with the error number forms the status word; for 200 the file argument
    // stands as the event's name.
    for (const Case& c : cases)
        EXPECT_EXIT(report_failure(severity_severe | static_cast<std::uint32_t>(c.number), 7, "f.dat"),
                    ended_with_error(c.number), starts_with(severe_line(c.number, c.text) + listing_header))
            << "error " << c.number;
}

// Console units are reported by their device names, without the quotes that the "Unknown" reports
// below carry.
TEST_F(FailureReports, ConsoleUnitsAreNamedWithoutQuotes) {
    EXPECT_EXIT(report_unit_failure(error_end_of_file, console_input_unit), ended_with_error(24),
                starts_with(severe_line(24, "end-of-file during read, unit -4, file CONIN$")));
    EXPECT_EXIT(report_unit_failure(error_syntax, console_output_unit), ended_with_error(59),
                starts_with(severe_line(59, "list-directed I/O syntax error, unit -1, file CONOUT$")));
}

TEST_F(FailureReports, SeverityErrorHasNoListing) {
    // Here the whole stream must equal this one line, and the exit status is the status word
    // itself.
    EXPECT_EXIT(report_failure(severity_error | error_console_event, 0, "control-C"),
                ended_with_status_word(severity_error | error_console_event),
                ::testing::Eq(std::string("powconv: error (200): program aborting due to control-C event\r\n")));
}

TEST_F(FailureReports, PlainStopWritesNothingAndKeepsFiles) {
    // stop_run exits with 0, writes nothing to the error stream and leaves the written record in
    // the file.
    EXPECT_EXIT(
        {
            open_unit(20, "out.rit", FileStatus::new_file);
            put_record(20, "last", true);
            stop_run();
        },
        ExitedWithCode(0), ::testing::Eq(std::string()));
    EXPECT_EQ(file_bytes("out.rit"), "last\r\n");
}

TEST_F(FailureReports, ReportClosesUnitsAndKeepsWhatWasWritten) {
    // The failure comes at the third open; the files of the units already open survive, with
    // out.rit keeping its record.
    EXPECT_EXIT(
        {
            open_unit(20, "out.rit", FileStatus::new_file);
            open_unit(19, "out.uxd", FileStatus::new_file);
            put_record(20, "written", true);
            open_unit(21, "missing.dat", FileStatus::old_file);
        },
        ended_with_error(29), "file not found");
    EXPECT_EQ(file_bytes("out.rit"), "written\r\n");
    EXPECT_TRUE(std::filesystem::exists("out.uxd"));
}

#ifndef _WIN32
// Marked read-only by its mode; on Windows by its attribute (platform/windows/).
TEST_F(FailureReports, DeletingAReadOnlyFileEndsWith46AndKeepsTheFile) {
    // Tested whoever runs it: root could delete the file, but its mode marks it read-only.
    put_file("old.rit", "from an earlier run\r\n");
    ::chmod("old.rit", 0444);
    // The delete is refused: the report gives 46, names the file "Unknown" in quotes, and the file
    // keeps its bytes.
    EXPECT_EXIT(
        {
            open_unit(20, "old.rit", FileStatus::old_file);
            close_unit(20, Disposition::delete_file);
        },
        ended_with_error(46),
        starts_with(severe_line(46, "inconsistent OPEN/CLOSE parameters, unit 20, file \"Unknown\"") + listing_header));
    EXPECT_EQ(file_bytes("old.rit"), "from an earlier run\r\n");
}
#endif

TEST_F(FailureReports, RefusedDeleteEndsWith28NamingUnknown) {
    std::filesystem::create_directory("sub");
    put_file("sub/old.rit", "");
    // The file is removed behind the unit's back, so the delete at close fails and gives 28.
    EXPECT_EXIT(
        {
            open_unit(20, "sub/old.rit", FileStatus::old_file);
            std::filesystem::remove("sub/old.rit");  // gone before the delete
            close_unit(20, Disposition::delete_file);
        },
        ended_with_error(28), starts_with(severe_line(28, "CLOSE error, unit 20, file \"Unknown\"")));
}

TEST_F(FailureReports, RefusedOpensEndWithTheirErrorNumber) {
    std::filesystem::create_directory("dir.rit");
    // The file "ab" exists, so a name cut at its NUL would open a file; the 43 shows that the
    // embedded NUL is refused instead.
    put_file("ab", "a file the name must not be cut to\n");
    put_file("exists.rit", "");
    EXPECT_EXIT(open_unit(20, "dir.rit", FileStatus::old_file), ended_with_error(9),
                starts_with(severe_line(9, "permission to access file denied, unit 20, file " + full("dir.rit"))));
    EXPECT_EXIT(open_unit(20, "exists.rit", FileStatus::new_file), ended_with_error(10),
                starts_with(severe_line(10, "cannot overwrite existing file, unit 20, file " + full("exists.rit"))));
    EXPECT_EXIT(open_unit(21, std::string_view("ab\0c.dat", 8), FileStatus::old_file), ended_with_error(43),
                "^powconv: severe \\(43\\): file name specification error, unit 21, file ");
#ifndef _WIN32
    // The name is cut to the 256 characters a unit keeps: one component too
    // long for the file system. Windows refuses it as a bad name as well,
    // but wine, for which Linux's own limit is 255, as a name not found.
    EXPECT_EXIT(open_unit(21, std::string(300, 'n') + "/" + std::string(300, 'n'), FileStatus::old_file),
                ended_with_error(43),
                starts_with(severe_line(43, "file name specification error, unit 21, file " + std::string(256, 'n'))));
#endif
}

#ifndef _WIN32
// What only a POSIX system sets up: directory modes, /dev/full, descriptors,
// resource limits and signals. The Windows counterparts that matter are in
// platform/windows/.
TEST_F(FailureReports, NewFileInAReadOnlyDirectoryIsRefusedWith9) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may create files in any directory";
    std::filesystem::create_directory("ro");
    ::chmod("ro", 0555);
    // Creating a file in a directory of mode 0555 is refused with 9; the mode is then given back
    // its write bit.
    EXPECT_EXIT(open_unit(20, "ro/new.rit", FileStatus::new_file), ended_with_error(9),
                starts_with(severe_line(9, "permission to access file denied, unit 20, file " + full("ro/new.rit"))));
    ::chmod("ro", 0755);
}

TEST_F(FailureReports, FailedWritesEndWith38) {
    EXPECT_EXIT(
        {
            open_unit(20, "/dev/full", FileStatus::old_file);
            put_record(20, "record", true);
        },
        ended_with_error(38), starts_with(severe_line(38, "error during write, unit 20, file /dev/full")));
    // Here the only reader end of the pipe is closed before standard output is pointed at its
    // writer, so the console write fails.
    EXPECT_EXIT(
        {
            int fds[2];
            if (::pipe(fds) != 0) ::_exit(99);
            ::close(fds[0]);  // nobody reads the pipe any more
            ::dup2(fds[1], 1);
            put_record(console_output_unit, "record", true);
        },
        ended_with_error(38), starts_with(severe_line(38, "error during write, unit -1, file CONOUT$")));
    // With standard output closed, even a write with false as its last argument ends with 38.
    EXPECT_EXIT(
        {
            ::close(1);
            put_record(console_output_unit, "  prompt", false);
        },
        ended_with_error(38), starts_with(severe_line(38, "error during write, unit -1, file CONOUT$")));
    EXPECT_EXIT(
        {
            // The limit holds for the report's own destination as well, so it
            // leaves room for the report.
            set_limit(RLIMIT_FSIZE, 8192);
            open_unit(20, "big.rit", FileStatus::new_file);
            put_record(20, std::string(8000, 'a'), true);
            put_record(20, std::string(400, 'b'), true);
        },
        ended_with_error(38), starts_with(severe_line(38, "error during write, unit 20, file " + full("big.rit"))));
    // The first record fit under the 8192-byte limit and is kept whole, while the second would
    // pass 8192 bytes (8002 + 402).
    EXPECT_EQ(file_bytes("big.rit").substr(0, 8002), std::string(8000, 'a') + "\r\n");
}

TEST_F(FailureReports, FailedReadEndsWith39) {
    // Standard input is replaced by a write-only descriptor, so the console read fails with 39.
    EXPECT_EXIT(
        {
            const int write_only = ::open("/dev/null", O_WRONLY);
            ::dup2(write_only, 0);
            std::string_view line;
            read_line(console_input_unit, line);
        },
        ended_with_error(39), starts_with(severe_line(39, "error during read, unit -4, file CONIN$")));
}

#if !defined(__SANITIZE_ADDRESS__)
TEST_F(FailureReports, LineLongerThanTheMemoryEndsWith22) {
    // A sparse file of 2 GiB holding no line feed, read with 256 MiB of address space.
    {
        // Truncating an empty file to 2 GiB gives zero bytes and no line feed, so the whole file
        // is one line.
        const int fd = ::open("huge.dat", O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 2LL << 30), 0);
        ::close(fd);
    }
    // The address-space limit is set only after the open, so the read alone must hold the line,
    // and it cannot.
    EXPECT_EXIT(
        {
            open_unit(21, "huge.dat", FileStatus::old_file);
            set_limit(RLIMIT_AS, 256 << 20);
            std::string_view line;
            read_line(21, line);
        },
        ended_with_error(22), starts_with(severe_line(22, "input record too long, unit 21, file " + full("huge.dat"))));
}
#endif

// SIGINT ends with 130, SIGQUIT with 1 and SIGHUP with 2, each with a one-line error report.
TEST_F(FailureReports, ConsoleEventsEndTheRunWithTheirReportAndNumber) {
    struct Case {
        int signal_number;
        int exit_status;
        std::string name;
    };
    const Case cases[] = {{SIGINT, 130, "control-C"}, {SIGQUIT, 1, "control-BREAK"}, {SIGHUP, 2, "window-CLOSE"}};
    for (const Case& c : cases) {
        // The read blocks on a pipe whose write end stays open, so only the signal ends the child.
        // _exit(98) is reached only if the read returns, and that status matches no case.
        EXPECT_EXIT(
            {
                // The main thread waits in a console read, as at a prompt, while
                // an output file is connected.
                int fds[2];
                if (::pipe(fds) != 0) ::_exit(99);
                ::dup2(fds[0], 0);
                open_unit(20, "out.rit", FileStatus::new_file);
                put_record(20, "kept", true);
                start_console_event_handling();
                ::kill(::getpid(), c.signal_number);
                std::string_view line;
                read_line(console_input_unit, line);
                ::_exit(98);
            },
            ExitedWithCode(c.exit_status),
            ::testing::Eq("powconv: error (200): program aborting due to " + c.name + " event\r\n"))
            << c.name;
        EXPECT_EQ(file_bytes("out.rit"), "kept\r\n");
        // The file is removed so that the next case's new_file open does not find it and end with
        // 10.
        std::filesystem::remove("out.rit");
    }
}
#endif

}  // namespace
