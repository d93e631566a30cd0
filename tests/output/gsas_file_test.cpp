// NAME.gsa: the records of a small case worked out by hand, the values its
// fields cannot hold, and random patterns read back by this program's GSAS
// reader to the same grid and to the values to the precision of the fields.
#include <cmath>
#include <random>
#include <string>

#include "input/scans/gsas_file.h"
#include "output/gsas_file.h"
#include "output/gsas_records.h"
#include "output/output_fixture.h"

namespace {

using GsasOutput = OutputFile;

std::string record(const std::string& text) { return text + std::string(80 - text.size(), ' ') + "\r\n"; }

std::string capture_with(const PatternPoints& points) {
    return written_bytes(write_gsas_file, points);
}

// Each value with the fewest decimals that read back to it, else as many
// as its eight columns hold; the last record holds the points left,
// padded; the title keeps ASCII only, a UTF-8 character as one '?'.
TEST_F(GsasOutput, RecordsOfASmallCase) {
    set_quartz_header();
    pattern.title = "Quartz \xc3\xa9 sample\t1";
    pattern.n = 6;
    const float values[] = {1.0f, 2.5f, 100.0f, 7.0f, 1234567.0f, 3.25f};
    const float errors[] = {1.0f, 0.5f, 10.0f, 2.6457513f, 1111.1f, 0.0f};
    for (int i = 0; i < 6; ++i) {
        pattern.intensity[i] = values[i];
        pattern.error[i] = errors[i];
    }
    PatternPoints points = points_of(pattern);
    points.parameter_file = "q.instprm";
    EXPECT_EQ(capture_with(points),
              record("Quartz ? sample?1") + record("Instrument parameter file:q.instprm") +
                  record("BANK 1 6 2 CONST 1000.00 2.00 0 0 ESD") +
                  "       1       1     2.5      .5     100      10       72.645751 1234567  1111.1\r\n" +
                  record("    3.25       0"));
    // Without a parameter file written beside, no line names one; without
    // errors carried, those of counts are shown.
    pattern.error.clear();
    pattern.n = 2;
    EXPECT_EQ(capture(write_gsas_file), record("Quartz ? sample?1") + record("BANK 1 2 1 CONST 1000.00 2.00 0 0 ESD") +
                                            record("       1       1     2.51.581139"));
}

// Each field holds as many digits of its value as its eight columns do
// (GSAS and GSAS-II read it by its columns, so neighbours may touch), and
// no more than read back to the same single value: no 0 before the point
// of a value between -1 and 1; a value that rounds to 0 in the field is 0.
TEST_F(GsasOutput, FieldsHoldAsManyDigitsAsTheirColumns) {
    set_quartz_header();
    struct Case { float value; const char* field; };
    const Case cases[] = {
        {0.0014142f, ".0014142"}, {-0.0014142f, "-.001414"}, {0.5f, "      .5"},   {-0.5f, "     -.5"},
        {6.928203f, "6.928203"},  {1234.5678f, "1234.568"},  {48.0f, "      48"},   {12345678.0f, "12345678"},
        {-1234567.0f, "-1234567"}, {0.12345679f, ".1234568"}, {0.99999994f, "       1"}, {1e-9f, "       0"}, {0.0f, "       0"},
    };
    for (const Case& c : cases) {
        pattern.n = 1;
        pattern.intensity[0] = c.value;
        pattern.error[0] = 1.0f;
        const std::string bytes = capture(write_gsas_file);
        EXPECT_EQ(bytes.substr(bytes.size() - 82), record(std::string(c.field) + "       1")) << c.value;
    }
}

TEST_F(GsasOutput, ValuesTheFieldsCannotHold) {
    set_quartz_header();
    struct Case { float value, error; const char* why; };
    const Case cases[] = {
        {100000000.0f, 1.0f, "intensity 2, 1e+08, does not fit a field of 8 columns"},
        {-12345678.0f, 1.0f, "intensity 2, -12345678, does not fit a field of 8 columns"},
        {5.0f, 1e9f, "error 2, 1e+09, does not fit a field of 8 columns"},
        {NAN, 1.0f, "intensity 2, nan, is not a number this layout can hold"},
        {1.0f, INFINITY, "error 2, inf, is not a number this layout can hold"},
    };
    for (const Case& c : cases) {
        pattern.n = 3;
        pattern.intensity[0] = pattern.intensity[2] = 9999999.0f;
        pattern.error[0] = pattern.error[2] = 0.001f;
        pattern.intensity[1] = c.value;
        pattern.error[1] = c.error;
        const std::optional<LayoutProblem> problem = gsas_cannot_hold(points_of(pattern), value_range(points_of(pattern)));
        ASSERT_TRUE(problem.has_value()) << c.why;
        EXPECT_EQ(problem->why, c.why);
    }
    pattern.intensity[1] = -9999999.0f;
    pattern.error[1] = 0.0f;
    EXPECT_FALSE(gsas_cannot_hold(points_of(pattern), value_range(points_of(pattern))).has_value());
}

// The largest number of decimals eight columns hold for a value, at most
// seven: a value between -1 and 1 has no 0 before its point.
int held_decimals(float value) {
    const double size = std::fabs(static_cast<double>(value));
    int digits = size + 0.5 >= 1.0 ? 1 : 0;
    for (double power = 10.0; size + 0.5 >= power; power *= 10.0) ++digits;
    const int room = 8 - digits - (value < 0.0f ? 1 : 0) - 1;
    return room < 0 ? 0 : room > 7 ? 7 : room;
}

// Random grids and values, with and without errors carried: the reader
// gives the same start and step, and every value and error within half a
// unit of the last decimal its field holds.
TEST_F(GsasOutput, RandomPatternsReadBack) {
    std::mt19937 random(28);
    std::uniform_real_distribution<float> start(0.0f, 60.0f), step(0.0005f, 0.5f), magnitude(-3.0f, 6.5f);
    std::uniform_int_distribution<int> points(1, 3000), sign(0, 9);
    for (int round = 0; round < 40; ++round) {
        pattern = Pattern{};
        pattern.title = "random " + std::to_string(round);
        pattern.start_angle = start(random);
        pattern.step = step(random);
        pattern.n = points(random);
        const bool with_errors = round % 2 == 0;
        for (int i = 0; i < pattern.n; ++i) {
            const float y = std::pow(10.0f, magnitude(random)) * (sign(random) == 0 ? -0.1f : 1.0f);
            pattern.intensity.push_back(round % 4 == 1 ? std::floor(y) : y);
            pattern.count.push_back(count_from(y));
            if (with_errors) pattern.error.push_back(std::pow(10.0f, magnitude(random)));
        }
        SCOPED_TRACE(testing::Message() << "round " << round << ", start " << pattern.start_angle << ", step "
                                        << pattern.step << ", " << pattern.n << " points");
        const PatternPoints points = points_of(pattern);
        ASSERT_FALSE(gsas_cannot_hold(points, value_range(points)).has_value());
        const ScanFile read = read_gsas_file(capture(write_gsas_file));
        ASSERT_EQ(read.problem, ScanFileProblem::none) << read.message;
        ASSERT_EQ(read.scans.size(), 1u);
        const Scan& scan = read.scans[0];
        EXPECT_EQ(scan.title, pattern.title);
        EXPECT_EQ(static_cast<float>(scan.start), pattern.start_angle);
        EXPECT_EQ(static_cast<float>(scan.step), pattern.step);
        ASSERT_EQ(scan.intensity.size(), static_cast<std::size_t>(pattern.n));
        ASSERT_EQ(scan.error.size(), static_cast<std::size_t>(pattern.n));
        for (int i = 0; i < pattern.n; ++i) {
            const float values[2] = {pattern.intensity[i], points.error_of(i)};
            const float read_back[2] = {scan.intensity[i], scan.error[i]};
            for (int k = 0; k < 2; ++k) {
                const double half_unit = 0.5 * std::pow(10.0, -held_decimals(values[k]));
                EXPECT_NEAR(read_back[k], values[k], half_unit * (1.0 + 1e-6) + std::fabs(values[k]) * 1e-7)
                    << (k == 0 ? "intensity " : "error ") << i;
            }
        }
    }
}

// Centidegrees with the fewest decimals, at least two, that give back the
// single value; a title of ASCII stays as it is.
TEST(GsasRecords, CentidegreesAndTitles) {
    struct Case { float angle; const char* text; };
    const Case cases[] = {{10.0f, "1000.00"}, {0.02f, "2.00"}, {0.0123f, "1.23"}, {22.123457f, "2212.3457"},
                          {-5.5f, "-550.00"}, {0.00099987f, "0.099987"}};
    for (const Case& c : cases) EXPECT_EQ(centidegrees(c.angle), c.text) << c.angle;
    EXPECT_EQ(gsas_title("Si 640c, lambda=1.5406"), "Si 640c, lambda=1.5406");
    EXPECT_EQ(gsas_title("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e x\x7f\xff"), "??? x??");
}

}  // namespace
