#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <string>
#include <utility>
#include <vector>

#include "records/formats/record_text.h"
#include "records/units/line_reader.h"
#include "records/units/record_output.h"
#include "records/units/units.h"
#include "support/open_handles.h"
#include "support/working_directory.h"

namespace {

using UnitFiles = WorkingDirectory;

std::vector<std::string> all_lines(int unit) {
    std::vector<std::string> lines;
    std::string_view line;
    while (read_line(unit, line)) lines.emplace_back(line);
    return lines;
}

TEST_F(UnitFiles, TakesLinesByTheLineModel) {
    const std::string long_line(200000, 'x');
    // A CR that is the last byte of a 64 KiB block and its LF the first byte of the next.
    const std::string cr_at_block_end = std::string(65535, 'y') + "\r\n" + "z";
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},                      // the last line needs no LF
        {"", {}},
        {"\n\r\n\n", {"", "", ""}},                // empty lines are lines
        {"a\rb\r\r\n", {"a\rb\r"}},                // only the CR right before the LF goes
        {"a\r", {"a\r"}},                          // ... so it stays without an LF
        {"a\n\x1a\r\nb\n", {"a"}},                 // a control-Z line ends the file
        {"\x1a", {}},
        {"\x1a\x1a\nb\n", {"\x1a\x1a", "b"}},      // other lines with control-Z are data
        {" \x1a\nb", {" \x1a", "b"}},
        {long_line + "\n" + long_line + "\r\nq", {long_line, long_line, "q"}},
        {cr_at_block_end, {std::string(65535, 'y'), "z"}},
    };
    for (const Case& c : cases) {
        put_file("in.dat", c.bytes);
        open_unit(21, "in.dat", FileStatus::old_file);
        EXPECT_EQ(all_lines(21), c.lines) << "input of " << c.bytes.size() << " bytes: " << c.bytes.substr(0, 20);
        std::string_view line;
        EXPECT_FALSE(read_line(21, line)) << "end of file stays";
        close_unit(21, Disposition::keep);
    }
}

#ifndef _WIN32
// The Windows counterpart, over the standard input handle, is in platform/windows/.
TEST_F(UnitFiles, ConsoleInputIsTakenByteByByteLeavingLaterLinesWithTheSystem) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const int saved_input = ::dup(0);
    ::dup2(fds[0], 0);
    ::close(fds[0]);
    const std::string typed = "12\r\nsecond\nthird\n";
    ASSERT_EQ(::write(fds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    std::string_view line;
    ASSERT_TRUE(read_line(console_input_unit, line));
    EXPECT_EQ(line, "12");
    char rest[64];
    const ssize_t got = ::read(0, rest, sizeof rest);
    EXPECT_EQ(std::string(rest, got > 0 ? static_cast<size_t>(got) : 0), "second\nthird\n");
    ::close(fds[1]);
    EXPECT_FALSE(read_line(console_input_unit, line));
    ::dup2(saved_input, 0);
    ::close(saved_input);
}
#endif

// A text in memory takes the same bytes the unit's file does.
TEST_F(UnitFiles, WritesEachRecordWithCarriageReturnAndLineFeed) {
    open_unit(20, "out.rit", FileStatus::new_file);
    EXPECT_EQ(file_bytes("out.rit"), "") << "a new file is created empty at once";
    RecordText text;
    const std::pair<const char*, bool> records[] = {{"first", true}, {"", true}, {"  prompt", false}, {"answer", true}};
    for (const auto& [record, line_end] : records) {
        put_record(20, record, line_end);
        append_record(text, record, line_end);
    }
    EXPECT_EQ(file_bytes("out.rit"), "first\r\n\r\n  promptanswer\r\n") << "records reach the file as written";
    EXPECT_EQ(text.bytes, "first\r\n\r\n  promptanswer\r\n");
}

TEST_F(UnitFiles, OpensAnOldFileWithItsContents) {
    put_file("old.dat", "kept\n");
    open_unit(21, "old.dat", FileStatus::old_file);
    EXPECT_EQ(all_lines(21), std::vector<std::string>{"kept"});
    EXPECT_EQ(unit_file_name(21), full("old.dat"));
}

TEST_F(UnitFiles, ReopeningAUnitOnItsOwnFileKeepsTheConnectionAndPosition) {
    put_file("data.dat", "l1\nl2\nl3\n");
    std::filesystem::create_hard_link("data.dat", "other name.dat");
    std::filesystem::create_directory("sub");
    open_unit(21, "data.dat", FileStatus::old_file);
    std::string_view line;
    ASSERT_TRUE(read_line(21, line));
    EXPECT_EQ(line, "l1");
    // Another spelling of the same name, then another name of the same file:
    // the status is not tested again (new would fail on an existing file).
    open_unit(21, "./sub/../data.dat", FileStatus::new_file);
    ASSERT_TRUE(read_line(21, line));
    EXPECT_EQ(line, "l2");
    open_unit(21, "other name.dat", FileStatus::old_file);
    ASSERT_TRUE(read_line(21, line));
    EXPECT_EQ(line, "l3");
    EXPECT_EQ(unit_file_name(21), full("data.dat")) << "the connection is unchanged";
}

TEST_F(UnitFiles, ReconnectingToAnotherFileClosesTheOldOneAndKeepsIt) {
    const int handles_before = open_handle_count();
    open_unit(20, "a.rit", FileStatus::new_file);
    put_record(20, "x", true);
    open_unit(20, "b.rit", FileStatus::new_file);
    put_record(20, "y", true);
    EXPECT_EQ(open_handle_count(), handles_before + 1) << "the handle of a.rit is closed";
    EXPECT_EQ(file_bytes("a.rit"), "x\r\n");
    EXPECT_EQ(file_bytes("b.rit"), "y\r\n");
    EXPECT_EQ(unit_file_name(20), full("b.rit"));
}

TEST_F(UnitFiles, FileExistsCountsConnectedUnitsThenTheFileSystem) {
    std::filesystem::create_directory("dir.rit");
    put_file("plain.rit", "");
    open_unit(20, "gone.rit", FileStatus::new_file);
    std::filesystem::remove("gone.rit");  // still connected under its full path
    struct Case {
        std::string name;
        bool exists;
    };
    const Case cases[] = {
        {"plain.rit", true},   {"  plain.rit  ", true}, {full("plain.rit"), true},
        {"dir.rit", true},     {"gone.rit", true},      {"./gone.rit", true},
        {"missing.rit", false}, {"dir.rit/missing", false}, {std::string("plain.rit\0x", 11), false},
    };
    for (const Case& c : cases) EXPECT_EQ(file_exists(c.name), c.exists) << "name [" << c.name << "]";
    close_unit(20, Disposition::keep);
    EXPECT_FALSE(file_exists("gone.rit")) << "after the close only the file system counts";
}

TEST_F(UnitFiles, CloseKeepsOrDeletesAndTheFileBecomesUnknown) {
    open_unit(20, "keep.rit", FileStatus::new_file);
    open_unit(19, "drop.uxd", FileStatus::new_file);
    put_record(20, "r", true);
    close_unit(20, Disposition::keep);
    close_unit(19, Disposition::delete_file);
    EXPECT_EQ(file_bytes("keep.rit"), "r\r\n");
    EXPECT_FALSE(std::filesystem::exists("drop.uxd"));
    EXPECT_EQ(unit_file_name(20), "\"Unknown\"");
    EXPECT_EQ(unit_file_name(19), "\"Unknown\"");
    close_unit(20, Disposition::delete_file);  // not connected: nothing happens
    EXPECT_TRUE(std::filesystem::exists("keep.rit"));
    EXPECT_EQ(unit_file_name(console_input_unit), "CONIN$");
    EXPECT_EQ(unit_file_name(console_output_unit), "CONOUT$");
}

#ifndef _WIN32
// Marked read-only by its mode; on Windows by its attribute (platform/windows/).
TEST_F(UnitFiles, MarkedReadOnlyFileIsConnectedForReadingOnly) {
    // Also when root runs the tests: nobody's write bit is set, so the file
    // counts as read-only whoever opens it.
    put_file("locked.dat", "line\n");
    ::chmod("locked.dat", 0444);
    open_unit(21, "locked.dat", FileStatus::old_file);
    EXPECT_EQ(all_lines(21), std::vector<std::string>{"line"});
    close_unit(21, Disposition::keep);
    EXPECT_EQ(file_bytes("locked.dat"), "line\n");
}
#endif

TEST_F(UnitFiles, NamesAreTrimmedCutAndMadeFullPaths) {
    std::filesystem::create_directory("sub");
    const std::string long_component(250, 'n');  // with the directory, more than 256 characters
    struct Case {
        std::string name;
        std::string kept;
    };
    const Case cases[] = {
        {"abc.rit", full("abc.rit")},
        {"  abc.rit  ", full("abc.rit")},
        {std::string("abc.rit\0\0", 9), full("abc.rit")},
        {std::string("abc.rit \0 \0", 11), full("abc.rit")},
        {"a b.rit", full("a b.rit")},                          // inner blanks stay
        {"./sub/../abc.rit", full("abc.rit")},
        {"sub/x.rit", full("sub/x.rit")},
        {full("sub/y.rit"), full("sub/y.rit")},
        {"abc.rit" + std::string(249, ' ') + "tail", full("abc.rit")},  // only 256 characters count
        {long_component, long_component},                      // full path too long: kept as typed
    };
    for (const Case& c : cases) {
        open_unit(20, c.name, FileStatus::new_file);
        EXPECT_EQ(unit_file_name(20), c.kept) << "name [" << c.name << "]";
        close_unit(20, Disposition::delete_file);
    }
}

}  // namespace
