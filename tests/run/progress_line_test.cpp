// The line of progress: its text, how often it is drawn, how it is erased,
// and that a batch shows it only on a terminal.
#include "run/progress_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_directory.h"
#include "support/program_run.h"

namespace {

TEST(ProgressLine, TextFitsItsColumns) {
    const struct {
        std::size_t done, total;
        std::string name;
        std::size_t columns;
        std::string text;
    } cases[] = {
        {1234, 5000, "scans/s0042.raw", 79, "[1234/5000] scans/s0042.raw"},
        {7, 9, "abcdefghij", 16, "[7/9] abcdefghij"},
        {7, 9, "abcdefghijk", 16, "[7/9] ...efghijk"},
        // Cut between whole characters: 'θ' is two bytes, one column.
        {7, 9, "\xCE\xB8\xCE\xB8\xCE\xB8\xCE\xB8\xCE\xB8/a.xy", 15, "[7/9] ...\xCE\xB8/a.xy"},
        {7, 9, "\xCE\xB8\xCE\xB8\xCE\xB8\xCE\xB8\xCE\xB8/a.xy", 16, "[7/9] \xCE\xB8\xCE\xB8\xCE\xB8\xCE\xB8\xCE\xB8/a.xy"},
    };
    for (const auto& c : cases) EXPECT_EQ(progress_text(c.done, c.total, c.name, c.columns), c.text) << c.name;
}

// At most once in a tenth of a second, the first at once; a shorter line
// covers the longer one before it with blanks; the erasure blanks the
// widest and goes back to the row's start; a line not shown writes nothing.
TEST(ProgressLine, DrawnAtMostTenTimesASecondAndErased) {
    using namespace std::chrono;
    const ProgressLine::Clock::time_point t0{};
    ProgressLine line(true);
    EXPECT_EQ(line.erase(), "");
    EXPECT_EQ(line.update(1, 20, "a/long-name.raw", t0), "\r[1/20] a/long-name.raw");
    EXPECT_EQ(line.update(5, 20, "b.raw", t0 + milliseconds(99)), "");
    EXPECT_EQ(line.update(6, 20, "b.raw", t0 + milliseconds(100)), "\r[6/20] b.raw" + std::string(10, ' '));
    EXPECT_EQ(line.update(6, 20, "b.raw", t0 + milliseconds(300)), "");  // nothing new
    EXPECT_EQ(line.update(9, 20, "c.raw", t0 + milliseconds(350)), "\r[9/20] c.raw" + std::string(10, ' '));
    EXPECT_EQ(line.erase(), "\r" + std::string(22, ' ') + "\r");
    EXPECT_EQ(line.erase(), "");

    ProgressLine hidden(false);
    EXPECT_EQ(hidden.update(1, 2, "a", t0), "");
    EXPECT_EQ(hidden.erase(), "");
}

#ifndef _WIN32
using Progress = ProgramDirectory;

// Under a pseudo-terminal a batch draws the line and erases it before its
// count; not for -q, nor for one NAME. Written to a file or a pipe, standard
// error gets the count alone (the tests of every other run hold that).
TEST_F(Progress, OnATerminalOnlyForABatch) {
    std::vector<std::string> names;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        write_file(path(name), "10 1\n10.5 2\n11 3\n");
        names.push_back(name);
    }
    auto run = [&](std::vector<std::string> arguments, bool terminal) {
        ProgramOptions options;
        options.arguments = std::move(arguments);
        options.error_to_terminal = terminal;
        return run_program(dir, "", options);
    };
    std::vector<std::string> batch{"-F", "xy", "-j", "1"};
    batch.insert(batch.end(), names.begin(), names.end());
    const std::string count = "powconv: 3 names: 3 converted, 0 failed\n";

    ProgramResult r = run(batch, true);
    ASSERT_EQ(r.exit_status, 0) << r.err;
    ASSERT_GE(r.err.size(), count.size());
    EXPECT_EQ(r.err.substr(r.err.size() - count.size()), count);
    const std::string shown = r.err.substr(0, r.err.size() - count.size());
    // One or more drawings, "\r[k/3] name", then the erasure: blanks
    // between two carriage returns.
    EXPECT_EQ(shown.rfind("\r[", 0), 0u) << shown;
    EXPECT_NE(shown.find("/3] "), std::string::npos) << shown;
    const std::size_t erased = shown.rfind('\r', shown.size() - 2);
    ASSERT_NE(erased, std::string::npos);
    EXPECT_EQ(shown.back(), '\r');
    EXPECT_EQ(shown.substr(erased + 1, shown.size() - erased - 2).find_first_not_of(' '), std::string::npos) << shown;
    EXPECT_GE(shown.size() - erased - 2, std::string("[1/3] a.txt").size());

    std::vector<std::string> quiet = batch;
    quiet.insert(quiet.begin(), "-q");
    r = run(quiet, true);
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.err, "");
    r = run({"-F", "xy", "a.txt"}, true);
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_EQ(r.err, "");
    r = run(batch, false);
    EXPECT_EQ(r.err, count);
}
#endif

}  // namespace
