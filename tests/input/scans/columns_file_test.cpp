#include "input/scans/columns_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scan_fixtures.h"

namespace {

using scan_fixtures::expect_scan;

// A header line that names the columns says which to read, in any order
// and among any others; its names are taken in any case and with their
// units or a comment's mark about them.
TEST(ColumnsFile, NamedColumnsAreReadWhereverTheyStand) {
    const struct {
        const char* what;
        std::string bytes;
        std::vector<float> errors;
    } cases[] = {
        {"a beamline's columns, with their errors",
         "# imagenum twotheta i0 intensity sigma\n1 10.00 5000 100 10\n2 10.02 5001 121 11\n3 10.04 5002 144 12\n",
         {10, 11, 12}},
        {"intensity before the angle", "Intensity 2Theta(deg)\n100 10.00\n121 10.02\n144 10.04\n", {}},
        {"four columns, the error named err", "tth counts monitor err\n10.00 100 1 10\n10.02 121 1 11\n10.04 144 1 12\n",
         {10, 11, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScanFile file = read_columns_file(c.bytes);
        ASSERT_EQ(file.problem, ScanFileProblem::none) << file.message;
        ASSERT_EQ(file.scans.size(), 1u);
        expect_scan(file.scans[0], {"", 3, 10.0, 0.02, 10.04, {100, 121}, 144}, 1e-9);
        EXPECT_EQ(file.scans[0].error, c.errors);
    }
}

// Without names, a line of more than three numbers cannot be read: which
// column is which is not said.
TEST(ColumnsFile, MoreThanThreeColumnsNeedTheirNames) {
    const ScanFile file = read_columns_file("a b c d\n10.00 1 2 3\n10.02 4 5 6\n");
    EXPECT_EQ(file.problem, ScanFileProblem::wrong_kind);
    EXPECT_EQ(file.message, "line 2 holds 4 numbers, not 2 or 3; a header line that names them (2theta, intensity, "
                            "esd) says which to read");
}

// Columns chosen by the user, by number or by a name of the header, are
// read whatever the header says; the rest of the file is read as without a
// choice (decimal commas, lines of other text ending the data).
TEST(ColumnsFile, ChosenColumnsByNumberOrName) {
    const std::string beamline =
        "# imagenum twotheta i0 intensity sigma\n1 10.00 5000 100 10\n2 10.02 5001 121 11\n3 10.04 5002 144 12\n";
    const struct {
        const char* what;
        std::string bytes;
        ColumnChoice choice;
        std::vector<float> errors;
    } cases[] = {
        {"numbers, no error", beamline, {"2", "4", ""}, {}},
        {"names in another case", beamline, {"TwoTheta", "Intensity", "SIGMA"}, {10, 11, 12}},
        {"a name and numbers", beamline, {"twotheta", "4", "5"}, {10, 11, 12}},
        {"no header at all", "10.00 7 100\n10.02 8 121\n10.04 9 144\n", {"1", "3", ""}, {}},
        {"decimal commas", "a;b;c\n10,00;100;1\n10,02;121;1\n10,04;144;1\nend\n", {"a", "b", ""}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScanFile file = read_chosen_columns(c.bytes, c.choice);
        ASSERT_EQ(file.problem, ScanFileProblem::none) << file.message;
        ASSERT_EQ(file.scans.size(), 1u);
        expect_scan(file.scans[0], {"", 3, 10.0, 0.02, 10.04, {100, 121}, 144}, 1e-9);
        EXPECT_EQ(file.scans[0].error, c.errors);
    }
}

// A choice the file cannot meet is said, never read from other columns.
TEST(ColumnsFile, AChoiceTheFileCannotMeet) {
    const struct {
        std::string bytes;
        ColumnChoice choice;
        const char* message;
    } cases[] = {
        {"tth I\n10 1\n11 2\n", {"2theta", "I", ""}, "no column named '2theta' among the header's (tth I)"},
        {"10 1\n11 2\n", {"tth", "2", ""}, "no header line names the columns, so 'tth' names none; give numbers"},
        {"x y\n10 1\n11 2\n", {"1", "3", ""}, "column 3 chosen, but the data lines (from line 2) hold 2 numbers"},
        {"just words\n", {"1", "2", ""}, "no line of two numbers or more"},
    };
    for (const auto& c : cases) {
        const ScanFile file = read_chosen_columns(c.bytes, c.choice);
        EXPECT_EQ(file.problem, ScanFileProblem::wrong_kind) << c.bytes;
        EXPECT_EQ(file.message, c.message) << c.bytes;
    }
    EXPECT_EQ(read_chosen_columns("10,00 100\n10,02 121\n", {"1", "2", ""}).problem, ScanFileProblem::ambiguous);
}

// The option's text: two or three columns, none empty or 0.
TEST(ColumnsFile, ChoiceFromTheOptionsText) {
    EXPECT_EQ(ColumnChoice::from_list("2,4")->intensity, "4");
    EXPECT_EQ(ColumnChoice::from_list("tth,I,esd")->error, "esd");
    for (const char* bad : {"", "2", "1,2,3,4", "0,1", "1,00", ",2", "1,,3", "1,2,"})
        EXPECT_FALSE(ColumnChoice::from_list(bad)) << bad;
}

}  // namespace
