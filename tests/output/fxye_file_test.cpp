// NAME.fxye: the records of a small case worked out by hand, and random
// patterns read back by this program's GSAS reader: every angle within a
// thousandth of the step, every value and error to the bit.
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "input/scans/gsas_file.h"
#include "output/fxye_file.h"
#include "output/output_fixture.h"

namespace {

using FxyeOutput = OutputFile;

std::string record(const std::string& text) { return text + std::string(80 - text.size(), ' ') + "\r\n"; }

TEST_F(FxyeOutput, RecordsOfASmallCase) {
    set_quartz_header();
    set_ascending_points(3);
    pattern.intensity[1] = 2.5f;
    pattern.error[0] = 1.0f;
    pattern.error[1] = 0.5f;
    pattern.error[2] = 1.7320508f;
    EXPECT_EQ(capture(write_fxye_file), record("QUARTZ SAMPLE") + record("BANK 1 3 3 CONS 1000.00 2.00 0 0 FXYE") +
                                            record(" 1000.000 1 1") + record(" 1002.000 2.5 0.5") +
                                            record(" 1004.000 3 1.7320508"));
    // A fine step gives the angles more decimals; values beyond the fields
    // of .gsa are written whole.
    pattern.step = 0.00099987f;
    pattern.intensity[2] = 3.4028235e38f;
    pattern.error.clear();
    pattern.n = 3;
    EXPECT_EQ(capture(write_fxye_file).substr(2 * 82), record(" 1000.00000 1 1") + record(" 1000.09999 2.5 1.5811388") +
                                                           record(" 1000.19997 3.4028235e+38 1.8446743e+19"));
    pattern.intensity[1] = NAN;
    EXPECT_TRUE(fxye_cannot_hold(points_of(pattern), value_range(points_of(pattern))).has_value());
}

TEST_F(FxyeOutput, RandomPatternsReadBack) {
    std::mt19937 random(29);
    std::uniform_real_distribution<float> start(0.0f, 60.0f), step(0.0001f, 0.5f);
    std::uniform_int_distribution<int> points(2, 3000);
    for (int round = 0; round < 30; ++round) {
        pattern = Pattern{};
        pattern.start_angle = start(random);
        pattern.step = step(random);
        pattern.n = points(random);
        for (int i = 0; i < pattern.n; ++i) {
            float cell[2];
            for (float& each : cell) {
                do {
                    const std::uint32_t bits = static_cast<std::uint32_t>(random());
                    std::memcpy(&each, &bits, sizeof bits);
                } while (!std::isfinite(each));
            }
            pattern.intensity.push_back(cell[0]);
            pattern.count.push_back(count_from(cell[0]));
            pattern.error.push_back(cell[1]);
        }
        SCOPED_TRACE(testing::Message() << "round " << round << ", start " << pattern.start_angle << ", step "
                                        << pattern.step << ", " << pattern.n << " points");
        const ScanFile read = read_gsas_file(capture(write_fxye_file));
        ASSERT_EQ(read.problem, ScanFileProblem::none) << read.message;
        const Scan& scan = read.scans.at(0);
        ASSERT_TRUE(scan.angle_per_point);
        ASSERT_EQ(scan.angles.size(), static_cast<std::size_t>(pattern.n));
        const double step_size = pattern.step;
        for (int i = 0; i < pattern.n; ++i) {
            const double angle = pattern.start_angle + static_cast<double>(i) * step_size;
            EXPECT_NEAR(scan.angles[i], angle, step_size * 1e-3) << i;
            EXPECT_EQ(scan.intensity[i], pattern.intensity[i]) << i;
            EXPECT_EQ(scan.error[i], pattern.error[i]) << i;
        }
    }
}

}  // namespace
