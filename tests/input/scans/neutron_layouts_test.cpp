// The neutron layouts that give a start-step-end line and then only
// intensities: the ILL's D1A/D2B standard layout and PSI's DMC/HRPT layout.
// What each keeps beyond the intensities, and the files each turns away.
#include <gtest/gtest.h>

#include <string>

#include "input/scans/ill_file.h"
#include "input/scans/psi_file.h"
#include "input/scans/start_step_end.h"

namespace {

// The grid line: a whole number of steps from start to end, within a
// thousandth of a step; anything else is no grid.
TEST(StartStepEnd, AWholeNumberOfStepsOrNoGrid) {
    const struct {
        const char* line;
        std::size_t points;  // 0: no grid
    } cases[] = {
        {"   10.000    0.050   10.500", 11},
        {"  10.000   0.100  11.000, 12345.0 monitor", 11},
        {"5 0.1 155.00004", 1501},
        {"5 0.1 155.02", 0},  // a fifth of a step over
        {"10 0 20", 0},
        {"20 0.1 10", 0},
        {"10 0.1", 0},
        {"start step end", 0},
        {"0 1e-12 1", 0},  // more points than any scan may hold
    };
    for (const auto& c : cases) {
        const std::optional<StartStepEnd> grid = start_step_end_of(c.line);
        EXPECT_EQ(grid ? grid->points : 0, c.points) << c.line;
    }
}

const std::string psi_head = "HRPT, Si standard\nlambda=  1.8857, T= 300.0\n  5.000  0.500  7.000\n";

// PSI keeps its wavelength and, where the counts are followed by as many
// values, those as the errors.
TEST(PsiFile, WavelengthAndErrors) {
    const ScanFile with_errors = read_psi_file(psi_head + " 1 2 3 4 5\n 1.0 1.4 1.7 2.0 2.2\n");
    ASSERT_EQ(with_errors.problem, ScanFileProblem::none) << with_errors.message;
    const Scan& scan = with_errors.scans.at(0);
    ASSERT_TRUE(scan.wavelengths);
    EXPECT_EQ(scan.wavelengths->alpha1, 1.8857);
    EXPECT_FALSE(scan.wavelengths->alpha2);
    EXPECT_EQ(scan.intensity, (std::vector<float>{1, 2, 3, 4, 5}));
    EXPECT_EQ(scan.error, (std::vector<float>{1.0f, 1.4f, 1.7f, 2.0f, 2.2f}));

    const ScanFile counts_only = read_psi_file(psi_head + " 1 2 3 4 5\n");
    ASSERT_EQ(counts_only.problem, ScanFileProblem::none) << counts_only.message;
    EXPECT_TRUE(counts_only.scans.at(0).error.empty());
}

// A file that holds other than the grid's points, or values that are not
// numbers, is damaged: never cut to the grid nor padded.
TEST(NeutronLayouts, DamagedFilesAreRefusedWithAReason) {
    const std::string ill_head = "title\nsecond\nthird\n 10.0 0.5 12.0\n";
    const struct {
        const char* what;
        ScanFile (*read)(std::string_view);
        std::string bytes;
        const char* message;
    } cases[] = {
        {"PSI, fewer counts", read_psi_file, psi_head + " 1 2 3 4\n",
         "4 values: neither the 5 counts of the points from start to end nor those counts and their errors"},
        {"PSI, some errors missing", read_psi_file, psi_head + " 1 2 3 4 5\n 1 1 1\n",
         "8 values: neither the 5 counts of the points from start to end nor those counts and their errors"},
        {"PSI, more than counts and errors", read_psi_file, psi_head + " 1 2 3 4 5\n 1 1 1 1 1\n 9\n",
         "more values than the 5 counts and their errors of the points from start to end"},
        {"PSI, a word among the counts", read_psi_file, psi_head + " 1 2 x 4 5\n",
         "line 4 holds a value that is not a number"},
        {"PSI, eleven values on a line", read_psi_file, psi_head + " 1 2 3 4 5 1 1 1 1 1 1\n",
         "line 4 holds 11 values; a line holds ten at most"},
        {"ILL, cut short", read_ill_file, ill_head + " 1   100 1   200\n",
         "cut short: 2 intensities of the 5 points from start to end"},
        {"ILL, more intensities than the grid", read_ill_file,
         ill_head + " 1   100 1   200 1   300 1   400 1   500\n 1   600\n",
         "line 6: more intensities than the 5 points from start to end"},
        {"ILL, a field of another shape", read_ill_file, ill_head + " 1   100 1   200\n 1   x00\n",
         "line 6 is not counter and intensity fields"},
    };
    for (const auto& c : cases) {
        const ScanFile file = c.read(c.bytes);
        EXPECT_EQ(file.problem, ScanFileProblem::damaged) << c.what;
        EXPECT_EQ(file.message, c.message) << c.what;
    }
}

// The counter number and the intensity may touch: the columns, not the
// blanks, tell them apart.
TEST(IllFile, CounterNumberAndIntensityByColumns) {
    const ScanFile file = read_ill_file("t\n\n\n 1 1 2\n12123456 9     7\n");
    ASSERT_EQ(file.problem, ScanFileProblem::none) << file.message;
    EXPECT_EQ(file.scans.at(0).intensity, (std::vector<float>{123456, 7}));
    EXPECT_FALSE(file.scans.at(0).wavelengths);
}

}  // namespace
