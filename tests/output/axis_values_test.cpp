// d and Q from 2-theta for two wavelengths, against values worked out by
// hand, and the columns of .xy and .xye written against them in the order
// of the new axis.
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "output/axis_values.h"
#include "output/column_files.h"
#include "output/output_fixture.h"

namespace {

// At 2-theta = 60 degrees sin(theta) is 1/2: d is the wavelength itself and
// Q is 2 pi / lambda; at 90 degrees sin(theta) is 1/sqrt(2); at 180, 1.
TEST(AxisValues, DAndQForTwoWavelengths) {
    const double root_half = std::sqrt(0.5), pi = std::numbers::pi;
    struct Case { double two_theta, lambda, d, q; };
    const Case cases[] = {
        {60.0, 1.5406, 1.5406, 2.0 * pi / 1.5406},
        {90.0, 1.5406, 1.5406 / (2.0 * root_half), 4.0 * pi * root_half / 1.5406},
        {180.0, 1.5406, 0.7703, 4.0 * pi / 1.5406},
        {60.0, 0.7093, 0.7093, 2.0 * pi / 0.7093},
        {90.0, 0.7093, 0.7093 / (2.0 * root_half), 4.0 * pi * root_half / 0.7093},
        // sin(10 degrees) = 0.17364817766693033
        {20.0, 0.7093, 0.7093 / (2.0 * 0.17364817766693033), 4.0 * pi * 0.17364817766693033 / 0.7093},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(axis_value(Axis::d, c.two_theta, c.lambda), c.d, c.d * 1e-14) << c.two_theta << " " << c.lambda;
        EXPECT_NEAR(axis_value(Axis::q, c.two_theta, c.lambda), c.q, c.q * 1e-14) << c.two_theta << " " << c.lambda;
        EXPECT_EQ(axis_value(Axis::two_theta, c.two_theta, c.lambda), c.two_theta);
    }
    EXPECT_TRUE(std::isinf(axis_value(Axis::d, 0.0, 1.5406)));
}

using AxisColumns = OutputFile;

// The first column of each record as a number.
std::vector<double> first_column(const std::string& bytes) {
    std::vector<double> values;
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);) values.push_back(std::stod(line.substr(0, line.find(' '))));
    return values;
}

// Against d the points run from the last angle to the first, so that d
// grows; against Q they keep the order of 2-theta. The values follow their
// points.
TEST_F(AxisColumns, PointsInTheOrderOfTheAxis) {
    pattern.start_angle = 30.0f;
    pattern.step = 30.0f;
    set_ascending_points(3);  // 30, 60, 90 degrees
    pattern.error.clear();
    pattern.wavelengths = stored_wavelengths(1.5406, 1.5444, 0.5);
    PatternPoints points = points_of(pattern);
    const double root_half = std::sqrt(0.5), sin15 = std::sin(std::numbers::pi / 12.0);
    struct Case { Axis axis; std::vector<double> x; std::vector<std::string> values; };
    const Case cases[] = {
        {Axis::d, {1.5406 / (2.0 * root_half), 1.5406, 1.5406 / (2.0 * sin15)}, {"3", "2", "1"}},
        {Axis::q, {4.0 * std::numbers::pi * sin15 / 1.5406, 2.0 * std::numbers::pi / 1.5406,
                   4.0 * std::numbers::pi * root_half / 1.5406}, {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        points.axis = c.axis;
        const std::string xy = written_bytes(write_xy_file, points), xye = written_bytes(write_xye_file, points);
        const std::vector<double> read = first_column(xy);
        ASSERT_EQ(read.size(), 3u);
        std::istringstream rows(xye);
        for (int k = 0; k < 3; ++k) {
            // Nine significant digits.
            EXPECT_NEAR(read[k], c.x[k], c.x[k] * 5e-9) << k;
            std::string x, value, error;
            rows >> x >> value >> error;
            EXPECT_EQ(value, c.values[k]) << k;
            EXPECT_EQ(std::stod(x), read[k]) << k;
        }
    }
    // The bytes, worked out for lambda = 1.5406: d = 1.5406 / (2 sin 45) ...
    points.axis = Axis::d;
    EXPECT_EQ(written_bytes(write_xy_file, points), "1.08936871 3\r\n1.5406 2\r\n2.97621066 1\r\n");
    points.axis = Axis::q;
    EXPECT_EQ(written_bytes(write_xy_file, points), "2.11113595 1\r\n4.07840147 2\r\n5.76773067 3\r\n");
}

}  // namespace
