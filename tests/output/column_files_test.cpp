#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

#include "output/column_files.h"
#include "output/output_fixture.h"

using ColumnFiles = OutputFile;

TEST_F(ColumnFiles, OneRecordPerPointWithNoHeader) {
    set_quartz_header();
    set_ascending_points(3);
    for (int i = 0; i < 3; ++i) pattern.error[i] = 0.5f * static_cast<float>(i);
    EXPECT_EQ(capture(write_xy_file), "10.00000 1\r\n10.02000 2\r\n10.04000 3\r\n");
    EXPECT_EQ(capture(write_xye_file), "10.00000 1 0\r\n10.02000 2 0.5\r\n10.04000 3 1\r\n");
    pattern.n = 0;
    EXPECT_EQ(capture(write_xy_file), "");
    EXPECT_EQ(capture(write_xye_file), "");
}

// The angle has the fewest decimals that make it exact to a thousandth of
// the step, whatever its sign; a step of 0 gives the start angle as the
// single value it is.
TEST_F(ColumnFiles, AngleDecimalsFollowTheStep) {
    struct Case { float start, step; const char* second_angle; };
    const Case cases[] = {
        {10.0f, 0.02f, "10.02000"},  {5.0f, 0.01f, "5.01000"},   {10.0f, 0.5f, "10.5000"},
        {10.0f, 1.0f, "11.000"},     {10.0f, 2.0f, "12.000"},    {10.0f, 1000.0f, "1010"},
        {10.0f, 0.001f, "10.001000"}, {10.0f, -0.02f, "9.98000"}, {10.1f, 0.0f, "10.1"},
        {-1.5f, 0.25f, "-1.2500"},
    };
    for (const Case& c : cases) {
        pattern.start_angle = c.start;
        pattern.step = c.step;
        pattern.n = 2;
        pattern.intensity[0] = pattern.intensity[1] = 7.0f;
        const std::string bytes = capture(write_xy_file);
        const std::size_t second = bytes.find('\n') + 1;
        EXPECT_EQ(bytes.substr(second), std::string(c.second_angle) + " 7\r\n") << "step " << c.step;
    }
}

TEST_F(ColumnFiles, ValuesInTheirShortestFormAndNonFiniteAsWords) {
    const float values[] = {0.1f, 1e-7f, 123456.7f, 3.4028235e38f, -0.0f, 16777216.0f, 100000.0f,
                            -2.5f, NAN, -NAN, INFINITY, -INFINITY};
    const char* const texts[] = {"0.1", "1e-07", "123456.7", "3.4028235e+38", "-0", "16777216", "1e+05",
                                 "-2.5", "nan", "nan", "inf", "-inf"};
    pattern.start_angle = 0.0f;
    pattern.step = 1.0f;
    pattern.n = 12;
    std::string expected;
    for (int i = 0; i < 12; ++i) {
        pattern.intensity[i] = values[i];
        pattern.error[i] = values[11 - i];
        expected += std::to_string(i) + ".000 " + texts[i] + " " + texts[11 - i] + "\r\n";
    }
    EXPECT_EQ(capture(write_xye_file), expected);
}

// 40000 points of random finite values at several steps: every angle lies
// within a thousandth of the step of start + i * step, and every intensity
// and error reads back to the same single value.
TEST_F(ColumnFiles, EveryPointReadsBackExactly) {
    std::mt19937 random(22);
    const float steps[] = {0.002f, 0.01f, 0.0333f, 7.5f};
    for (const float step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        pattern.start_angle = 4.987f;
        pattern.step = step;
        pattern.n = point_limit;
        for (int i = 0; i < point_limit; ++i) {
            for (float* cell : {&pattern.intensity[i], &pattern.error[i]}) {
                do {
                    const std::uint32_t bits = static_cast<std::uint32_t>(random());
                    std::memcpy(cell, &bits, sizeof bits);
                } while (!std::isfinite(*cell));
            }
        }
        std::istringstream lines(capture(write_xye_file));
        int i = 0;
        for (std::string line; std::getline(lines, line); ++i) {
            ASSERT_LT(i, point_limit);
            ASSERT_EQ(line.back(), '\r');
            char* end = nullptr;
            const double angle = std::strtod(line.c_str(), &end);
            const float intensity = std::strtof(end, &end);
            const float error = std::strtof(end, &end);
            ASSERT_EQ(std::string(end), "\r") << line;
            const double exact = static_cast<double>(pattern.start_angle) + i * static_cast<double>(step);
            ASSERT_LE(std::fabs(angle - exact), step / 1000.0) << line;
            ASSERT_EQ(intensity, pattern.intensity[i]) << line;
            ASSERT_EQ(error, pattern.error[i]) << line;
        }
        EXPECT_EQ(i, point_limit);
    }
}
